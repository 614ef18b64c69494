#include <windows.h>

#include <algorithm>
#include <memory>
#include <system_error>

#include "platform/detail/fileSystem.hpp"

namespace k7 {
namespace {

namespace fs = std::filesystem;

std::string reason(DWORD code) {
    switch (code) {
    // An antivirus or a backup tool may hold the old file for a moment.
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return "the file is held open by another program";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "No space left on device";
    default:
        return std::error_code(static_cast<int>(code), std::system_category()).message();
    }
}

std::string lastError() {
    return reason(GetLastError());
}

struct Closer {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using Handle = std::unique_ptr<void, Closer>;

Handle opened(HANDLE handle) {
    return Handle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

/// Without the marks of a long path, which a path of the game does not carry.
fs::path plain(std::wstring path) {
    if (path.starts_with(L"\\\\?\\UNC\\")) return L"\\\\" + path.substr(8);
    if (path.starts_with(L"\\\\?\\")) return path.substr(4);
    return path;
}

}  // namespace

std::optional<std::string> writeDurably(const fs::path& path, std::string_view content) {
    const Handle file = opened(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                           FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return lastError();
    while (!content.empty()) {
        DWORD written = 0;
        const auto size = static_cast<DWORD>(std::min<std::size_t>(content.size(), 1 << 30));
        if (!WriteFile(file.get(), content.data(), size, &written, nullptr)) return lastError();
        content.remove_prefix(written);
    }
    if (!FlushFileBuffers(file.get())) return lastError();
    return {};
}

/// Whether another program has the file open and lets no one delete it meanwhile.
bool isHeld(const fs::path& path) {
    const Handle file = opened(CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return !file && GetLastError() == ERROR_SHARING_VIOLATION;
}

std::optional<std::string> replaceWith(const fs::path& draft, const fs::path& target) {
    if (MoveFileExW(draft.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return {};
    // Windows says a held file is not to be accessed, as it says of one that may not be written.
    const DWORD code = GetLastError();
    return reason(code == ERROR_ACCESS_DENIED && isHeld(target) ? ERROR_SHARING_VIOLATION : code);
}

std::optional<fs::path> realPath(const fs::path& path) {
    // Backup semantics open folders too, and the handle is of what every link and junction leads to.
    const Handle file = opened(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file) return {};
    std::wstring real(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(file.get(), real.data(), static_cast<DWORD>(real.size()),
                                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) return {};
        if (length < real.size()) {
            real.resize(length);
            return plain(real);
        }
        real.resize(length);
    }
}

bool isWithin(const fs::path& folder, const fs::path& real) {
    // Windows compares names without regard to case.
    const auto same = [](const fs::path& a, const fs::path& b) {
        const std::wstring& left = a.native();
        const std::wstring& right = b.native();
        return CompareStringOrdinal(left.data(), static_cast<int>(left.size()), right.data(),
                                    static_cast<int>(right.size()), TRUE) == CSTR_EQUAL;
    };
    return std::ranges::mismatch(folder, real, same).in1 == folder.end();
}

}  // namespace k7
