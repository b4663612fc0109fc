/*
 * Computes MD5 digests as lowercase hex through OpenSSL, for bytes in memory or for a file read in
 * blocks. Both helpers feed an Md5 through Add and then take the result from FinishAsHex.
 */
#include "base/md5.h"

#include <openssl/evp.h>

#include <fstream>
#include <memory>

#include "base/error.h"

namespace rivod::base {

struct Md5::Context {
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> evp{EVP_MD_CTX_new(), EVP_MD_CTX_free};
};

Md5::Md5() : m_context(std::make_unique<Context>()) {
    if (!m_context->evp || !EVP_DigestInit_ex(m_context->evp.get(), EVP_md5(), nullptr)) {
        throw Error("MD5 is not available");
    }
}

Md5::~Md5() = default;

void Md5::Add(std::string_view bytes) {
    EVP_DigestUpdate(m_context->evp.get(), bytes.data(), bytes.size());
}

std::string Md5::FinishAsHex() {
    constexpr std::string_view kDigits = "0123456789abcdef";
    unsigned char bytes[EVP_MAX_MD_SIZE];
    unsigned count = 0;
    EVP_DigestFinal_ex(m_context->evp.get(), bytes, &count);
    // Starts a new digest, so the object can take further bytes after its result is read.
    EVP_DigestInit_ex(m_context->evp.get(), EVP_md5(), nullptr);
    std::string hex;
    // The high half comes first: 0xA7 gives "a7".
    for (const unsigned char byte : std::span(bytes, count)) hex += {kDigits[byte >> 4], kDigits[byte & 15]};
    return hex;
}

std::string Md5Hex(std::string_view bytes) {
    Md5 digest;
    digest.Add(bytes);
    return digest.FinishAsHex();
}

std::optional<std::string> Md5HexOfFile(const std::filesystem::path& path) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored)) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;

    Md5 digest;
    // A short last read fails yet fills part of the block: for 100000 bytes the second read brings
    // 34464, which gcount reports.
    char block[1 << 16];
    while (file.read(block, sizeof block) || file.gcount() > 0) digest.Add(std::string_view(block, file.gcount()));
    // Reaching the end doesn't set badbit, so this catches only a read that broke off.
    if (file.bad()) return std::nullopt;
    return digest.FinishAsHex();
}

}  // namespace rivod::base
