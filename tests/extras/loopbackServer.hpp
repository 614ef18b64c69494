#pragma once

#include <memory>
#include <string>
#include <vector>

namespace k7 {

/// A real HTTP server on 127.0.0.1. A path that has been given no answer gets a 404.
class LoopbackServer {
public:
    struct Request {
        std::string path, contentType, body;
    };

    LoopbackServer();
    ~LoopbackServer();

    std::string address() const;
    void answer(const std::string& path, std::string body, int status = 200);
    /// While it hangs, it takes requests and leaves them waiting.
    void setHanging(bool on);
    std::vector<Request> requests() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace k7
