#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace rivod::base {

/// The MD5 of bytes that arrive in pieces.
class Md5 {
public:
    /// Throws Error when the library offers no MD5.
    Md5();
    ~Md5();

    void Add(std::string_view bytes);
    /// 32 lower-case hexadecimal digits, of all the pieces so far. Adding afterwards begins a new digest.
    std::string FinishAsHex();

private:
    struct Context;
    std::unique_ptr<Context> m_context;
};

/// 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view bytes);

/// The same of a file, which is read in pieces; nothing when it can't be read.
std::optional<std::string> Md5HexOfFile(const std::filesystem::path& path);

}  // namespace rivod::base
