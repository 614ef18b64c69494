/*
 * Gives prepared answers over real HTTP and records the requests that come in. The server's
 * threads and the test share the answers and the record under one mutex, while the hanging flag is
 * an atomic on which the handlers wait.
 */
#include "extras/loopbackServer.hpp"

#include <httplib.h>

namespace k7 {

struct LoopbackServer::Impl {
    std::mutex mutex;
    std::map<std::string, std::pair<int, std::string>> answers;
    std::vector<Request> requests;
    std::atomic<bool> isHanging = false;
    httplib::Server server;
    int port = 0;
    // Declared last, so it is joined before the server and the mutex that it uses are destroyed.
    std::jthread thread;

    void handle(const httplib::Request& request, httplib::Response& response) {
        {
            const std::lock_guard lock(mutex);
            requests.push_back({request.path, request.get_header_value("Content-Type"), request.body});
            // An answer given earlier is left as it is; a new path gets an empty 404.
            const auto& [status, body] = answers.try_emplace(request.path, 404, "").first->second;
            response.status = status;
            response.set_content(body, "application/json");
        }
        // Waits after the lock is released, so answer() and requests() still work while requests
        // hang.
        isHanging.wait(true);
    }
};

LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) {
    setenv("no_proxy", "127.0.0.1", 1);
    const auto handler = std::bind_front(&Impl::handle, impl_.get());
    impl_->server.Get(".*", handler).Post(".*", httplib::Server::Handler(handler)).set_tcp_nodelay(true);
    impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
    if (impl_->port < 0) throw std::runtime_error("cannot listen on 127.0.0.1");
    impl_->thread = std::jthread([this] { impl_->server.listen_after_bind(); });
    while (!impl_->server.is_running()) std::this_thread::yield();
}

LoopbackServer::~LoopbackServer() {
    // Waiting handlers have to be let go first, or joining the server's thread would never end.
    setHanging(false);
    impl_->server.stop();
}

std::string LoopbackServer::address() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port);
}

void LoopbackServer::answer(const std::string& path, std::string body, int status) {
    const std::lock_guard lock(impl_->mutex);
    impl_->answers[path] = {status, std::move(body)};
}

void LoopbackServer::setHanging(bool on) {
    impl_->isHanging = on;
    impl_->isHanging.notify_all();
}

std::vector<LoopbackServer::Request> LoopbackServer::requests() const {
    const std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

}  // namespace k7
