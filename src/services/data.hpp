#pragma once

#include "frame/modules.hpp"
#include "platform/table.hpp"

namespace k7 {

/// The save file. Each module that owns progress has a `save` and a `restore` for its own keys of the save table.
/// A `restore` takes what is usable and leaves the start value in place of anything else.
class Data : public Module {
public:
    static constexpr std::string_view fileName = "datafile.lua";

    using Module::Module;

    /// Reads the file and hands its values to their owners. Without a usable file it writes a fresh one.
    void loadData();
    void saveData();

private:
    void rewriteData();
    void replaceUnreadableFile();
    void report(const std::string& problem);

    /// Keys that this version does not know stay in it, and are written back.
    TablePtr datafile_ = Table::make();
    CycleBreaker cycles_;
    bool isLoaded_ = false;
    /// An unreadable file is in the way, and must not be written over.
    bool isBlocked_ = false;
};

}  // namespace k7
