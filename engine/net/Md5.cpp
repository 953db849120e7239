/*
 * Computes MD5 digests through OpenSSL's EVP calls and gives them as lower-case hex. Begin starts
 * a context, Update feeds it, and Finish closes it and turns the raw digest into text. Both free
 * functions run an Md5 object along that path, the file one in blocks so that a large file is not
 * held whole in memory.
 */
#include "engine/net/Md5.h"

#include <openssl/evp.h>

#include <array>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace eng {
namespace {

using Context = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

Context Begin() {
    Context ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) throw std::runtime_error("MD5 is not available");
    return ctx;
}

std::string Finish(EVP_MD_CTX* ctx) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    EVP_DigestFinal_ex(ctx, digest.data(), &size);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < size; ++i) {
        // The high four bits come first: the byte 0xA7 gives 'a', then '7'.
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

}  // namespace

// Ownership leaves the unique_ptr here, so from now on the destructor has to free the context.
Md5::Md5() : ctx_(Begin().release()) {}

Md5::~Md5() { EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(ctx_)); }

void Md5::Update(const char* data, size_t size) { EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(ctx_), data, size); }

void Md5::Reset() { EVP_DigestInit_ex(static_cast<EVP_MD_CTX*>(ctx_), EVP_md5(), nullptr); }

std::string Md5::Hex() { return Finish(static_cast<EVP_MD_CTX*>(ctx_)); }

std::string Md5Hex(std::string_view bytes) {
    Md5 md5;
    md5.Update(bytes.data(), bytes.size());
    return md5.Hex();
}

std::string Md5HexOfFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read '" + file.string() + "'");
    Md5 md5;
    std::array<char, 1 << 16> buffer;
    while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) md5.Update(buffer.data(), static_cast<size_t>(in.gcount()));
    // Reaching the end also stops the loop, so badbit tells a broken read from a finished one.
    if (in.bad()) throw std::runtime_error("cannot read '" + file.string() + "'");
    return md5.Hex();
}

}  // namespace eng
