// The Windows twins of systemFiles.cpp. Paths come in as UTF-8 and go to the wide calls, since a narrow one would read
// them in the ANSI code page.
#include <windows.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>

#include "platform/detail/paths.hpp"
#include "platform/detail/systemFiles.hpp"

namespace k7::systemFiles {
namespace {

namespace fs = std::filesystem;

std::error_code lastError() {
    return {static_cast<int>(GetLastError()), std::system_category()};
}

HANDLE native(const File& file) {
    return reinterpret_cast<HANDLE>(file.handle());
}

File adopt(HANDLE handle) {
    return File(reinterpret_cast<std::intptr_t>(handle));
}

/// Every program may read and replace it meanwhile, as on POSIX systems.
constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

/// Whether another program has the file open and lets no one remove it meanwhile, as an antivirus or a backup tool
/// may for a moment.
bool isHeld(const std::string& path) {
    const File file = adopt(
        CreateFileW(toPath(path).c_str(), DELETE, shareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return !file.isOpen() && GetLastError() == ERROR_SHARING_VIOLATION;
}

/// Windows' own words for a held file are terse, and say nothing of what became of the save.
class HeldFile : public std::error_category {
public:
    const char* name() const noexcept override { return "held file"; }
    std::string message(int) const override { return "another program holds the file open; it is kept as it was"; }
};

std::error_code heldFile() {
    static const HeldFile category;
    return {ERROR_SHARING_VIOLATION, category};
}

/// Without the mark of a long path, which the game's own paths do not carry.
fs::path plain(const std::wstring& path) {
    if (path.starts_with(L"\\\\?\\UNC\\")) return L"\\\\" + path.substr(8);
    if (path.starts_with(L"\\\\?\\")) return path.substr(4);
    return path;
}

}  // namespace

std::error_code File::close() {
    if (handle_ == -1) return {};
    return CloseHandle(reinterpret_cast<HANDLE>(std::exchange(handle_, -1))) ? std::error_code() : lastError();
}

std::error_code makeDraft(const std::string& folder, std::string_view prefix, File& draft, std::string& path) {
    constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, letters.size() - 1);
    for (int tries = 0; tries < 100; ++tries) {
        // As long as the ending that mkostemp makes up, so that the drafts are known again by their names.
        std::string name(prefix);
        for (int i = 0; i < 6; ++i) name += letters[pick(random)];
        const std::string made = fromPath(toPath(folder) / toPath(name));
        File file = adopt(CreateFileW(toPath(made).c_str(), GENERIC_WRITE, shareAll, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.isOpen()) {
            draft = std::move(file);
            path = made;
            return {};
        }
        if (GetLastError() != ERROR_FILE_EXISTS) return lastError();
    }
    return std::make_error_code(std::errc::file_exists);
}

void keepPermissions(const File&, const std::string&) {
    // A new file takes the permissions of its folder, as the one it replaces did.
}

std::error_code writeAll(const File& file, std::string_view content) {
    while (!content.empty()) {
        DWORD written = 0;
        const auto size = static_cast<DWORD>(std::min<std::size_t>(content.size(), 1 << 30));
        if (!WriteFile(native(file), content.data(), size, &written, nullptr)) return lastError();
        content.remove_prefix(written);
    }
    return {};
}

std::error_code flushToDisk(const File& file) {
    return FlushFileBuffers(native(file)) ? std::error_code() : lastError();
}

std::error_code replaceFile(const std::string& from, const std::string& to) {
    if (MoveFileExW(toPath(from).c_str(), toPath(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return {};
    }
    // Windows says of a file that another holds what it says of one that may not be written, and only the first is
    // worth trying again.
    const std::error_code error = lastError();
    if (error.value() == ERROR_SHARING_VIOLATION || (error.value() == ERROR_ACCESS_DENIED && isHeld(to))) {
        return heldFile();
    }
    return error;
}

void flushFolder(const std::string&) {
    // The replacing was written through already.
}

void removeFile(const std::string& path) {
    DeleteFileW(toPath(path).c_str());
}

std::string followLinks(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(toPath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return path;
    const auto real = realPath(toPath(path));
    return real ? fromPath(*real) : path;
}

std::error_code lockFile(const std::string& path, File& lock) {
    const fs::path place = toPath(path);
    File file = adopt(CreateFileW(place.c_str(), GENERIC_READ | GENERIC_WRITE, shareAll, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    // In a folder that cannot be written, a lock left there earlier can still be taken.
    if (!file.isOpen()) {
        file = adopt(
            CreateFileW(place.c_str(), GENERIC_READ, shareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    }
    if (!file.isOpen()) return lastError();
    // Windows lets go of it when the handle is closed, which it does itself for a program that ends.
    OVERLAPPED start{};
    if (!LockFileEx(native(file), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &start)) {
        return GetLastError() == ERROR_LOCK_VIOLATION ? std::make_error_code(std::errc::resource_unavailable_try_again)
                                                      : lastError();
    }
    lock = std::move(file);
    return {};
}

std::optional<fs::path> realPath(const fs::path& path) {
    // Backup semantics open folders too, and the handle is of what every link and junction leads to.
    const File file =
        adopt(CreateFileW(path.c_str(), 0, shareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.isOpen()) return {};
    std::wstring real(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(native(file), real.data(), static_cast<DWORD>(real.size()),
                                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) return {};
        const bool fits = length < real.size();
        real.resize(length);
        if (fits) return plain(real);
    }
}

bool isWithin(const fs::path& folder, const fs::path& real) {
    // Windows compares names without regard to case.
    const auto same = [](const fs::path& a, const fs::path& b) {
        const std::wstring &left = a.native(), &right = b.native();
        return CompareStringOrdinal(left.data(), static_cast<int>(left.size()), right.data(),
                                    static_cast<int>(right.size()), TRUE) == CSTR_EQUAL;
    };
    return std::ranges::mismatch(folder, real, same).in1 == folder.end();
}

}  // namespace k7::systemFiles
