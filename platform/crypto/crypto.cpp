/*
 * Wraps OpenSSL's EVP interface for MD5 and AES-256-CBC, and adds Base64 on top of its block
 * routines. Encryption and decryption share one routine that checks sizes, sets up a per-thread
 * context and runs whole blocks through it. EVP counts lengths in int, so long inputs are fed in
 * chunks that end on block or group borders. Decryption leaves the zero padding in place for the
 * caller to trim.
 */
#include "platform/crypto/crypto.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/engine/log.h"

namespace qv::crypto {
namespace {

// Algorithms are fetched once and contexts reused: a profile save runs dozens of
// digests and cipher set-ups in a row.
const EVP_MD* Md5Algo() {
    // Fetched at the first call and kept for the life of the process. A failed fetch is kept as
    // null too, so callers check for it.
    static EVP_MD* md = EVP_MD_fetch(nullptr, "MD5", nullptr);
    return md;
}
const EVP_CIPHER* AesAlgo() {
    static EVP_CIPHER* c = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
    return c;
}
struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
// One context per thread, freed when the thread ends. It carries the state of a running digest, so
// threads cannot share it, and each use starts with a fresh init.
EVP_MD_CTX* MdCtx() {
    thread_local std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    return ctx.get();
}
EVP_CIPHER_CTX* CipherCtx() {
    thread_local std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
    return ctx.get();
}

const uint8_t* U8(std::string_view s) { return reinterpret_cast<const uint8_t*>(s.data()); }
uint8_t* U8(std::string& s) { return reinterpret_cast<uint8_t*>(s.data()); }

// Runs the cipher over whole blocks. `in` and `out` have the same length.
bool CipherBlocks(EVP_CIPHER_CTX* ctx, const uint8_t* in, size_t n, uint8_t* out) {
    while (n > 0) {
        // EVP takes int lengths; step in block-aligned chunks.
        size_t chunk = std::min<size_t>(n, size_t(1) << 30);
        int outLen = 0;
        // With whole blocks and padding off, the cipher gives back as many bytes as it takes, so a
        // different count is treated as failure.
        if (EVP_CipherUpdate(ctx, out, &outLen, in, int(chunk)) != 1 || size_t(outLen) != chunk) return false;
        in += chunk;
        out += chunk;
        n -= chunk;
    }
    return true;
}

std::optional<std::string> RunAes(bool encrypt, std::string_view in, std::string_view key, std::string_view iv) {
    // Checked before the init call, which takes bare pointers and would read 32 and 16 bytes
    // whatever the views hold.
    if (key.size() != kAesKeySize || iv.size() != kAesBlockSize) return std::nullopt;
    if (!encrypt && in.size() % kAesBlockSize != 0) return std::nullopt;
    EVP_CIPHER_CTX* ctx = CipherCtx();
    const EVP_CIPHER* algo = AesAlgo();
    if (!ctx || !algo) {
        Log::Error("crypto: AES-256-CBC is not available from libcrypto");
        return std::nullopt;
    }
    // Padding is switched off after each init. Left on, encryption would append a block to text
    // that already fills whole ones, and decryption would hold back the last block to check it.
    if (EVP_CipherInit_ex2(ctx, algo, U8(key), U8(iv), encrypt ? 1 : 0, nullptr) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx, 0) != 1)
        return std::nullopt;

    // For 20 bytes of plaintext whole is 16, rest is 4 and the output is 32 bytes. When
    // decrypting, rest is 0 because of the size check above.
    size_t whole = in.size() - in.size() % kAesBlockSize;
    size_t rest = in.size() - whole;
    std::string out(whole + (rest ? kAesBlockSize : 0), '\0');
    if (!CipherBlocks(ctx, U8(in), whole, U8(out))) return std::nullopt;
    if (rest) {  // only when encrypting: the last partial block, padded with NULs
        uint8_t last[kAesBlockSize] = {};
        std::memcpy(last, in.data() + whole, rest);
        // Continues on the same context, so this block is chained to the one before it.
        if (!CipherBlocks(ctx, last, kAesBlockSize, U8(out) + whole)) return std::nullopt;
    }
    int finLen = 0;
    uint8_t fin[kAesBlockSize];
    // Nothing should be pending after whole blocks; any output here means the lengths did not add
    // up.
    if (EVP_CipherFinal_ex(ctx, fin, &finLen) != 1 || finLen != 0) return std::nullopt;
    return out;
}

bool IsB64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

Md5Digest Md5(std::string_view bytes) {
    Md5Digest d{};
    EVP_MD_CTX* ctx = MdCtx();
    const EVP_MD* algo = Md5Algo();
    unsigned len = 0;
    if (!ctx || !algo || EVP_DigestInit_ex2(ctx, algo, nullptr) != 1 ||
        EVP_DigestUpdate(ctx, bytes.data(), bytes.size()) != 1 || EVP_DigestFinal_ex(ctx, d.data(), &len) != 1 ||
        len != d.size()) {
        Log::Error("crypto: MD5 is not available from libcrypto");
        d.fill(0);
    }
    return d;
}

std::string Md5Hex(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    Md5Digest d = Md5(bytes);
    std::string out(32, '0');
    for (size_t i = 0; i < d.size(); ++i) {
        // High half first: the byte 0xAF becomes "af".
        out[2 * i] = kHex[d[i] >> 4];
        out[2 * i + 1] = kHex[d[i] & 15];
    }
    return out;
}

std::optional<std::string> Aes256CbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv) {
    return RunAes(true, plain, key, iv);
}
std::optional<std::string> Aes256CbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv) {
    return RunAes(false, cipher, key, iv);
}

void TrimTrailingNuls(std::string& text) {
    size_t n = text.size();
    while (n > 0 && text[n - 1] == '\0') --n;
    text.resize(n);
}

std::string Base64Encode(std::string_view bytes) {
    // Rounds up to whole groups: 4 bytes need 2 groups, so 8 characters.
    size_t outLen = (bytes.size() + 2) / 3 * 4;
    std::string out(outLen + 1, '\0');  // EVP_EncodeBlock adds a terminating NUL
    // EVP takes int lengths: feed it chunks of whole 3-byte groups.
    size_t inPos = 0, outPos = 0;
    while (inPos < bytes.size()) {
        // Only the last chunk may hold a partial group; a partial one earlier would put "=" in the
        // middle of the text.
        size_t chunk = std::min<size_t>(bytes.size() - inPos, size_t(3) << 28);
        int n = EVP_EncodeBlock(U8(out) + outPos, U8(bytes) + inPos, int(chunk));
        inPos += chunk;
        outPos += size_t(n);
    }
    out.resize(outLen);
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    // Counts as far as three, so that the check below can tell the permitted two from more.
    size_t pad = 0;
    while (pad < text.size() && pad < 3 && text[text.size() - 1 - pad] == '=') ++pad;
    if (pad > 2) return std::nullopt;
    std::string_view body = text.substr(0, text.size() - pad);
    // Checked here because EVP_DecodeBlock skips whitespace at the ends. It also rejects "="
    // anywhere before the final padding.
    if (!std::all_of(body.begin(), body.end(), IsB64Char)) return std::nullopt;

    std::string out((text.size() / 4) * 3, '\0');
    // EVP_DecodeBlock writes whole groups of 3 (padding decodes to NULs that we cut) and
    // takes int lengths: feed it aligned chunks.
    size_t inPos = 0, outPos = 0;
    while (inPos < text.size()) {
        size_t chunk = std::min<size_t>(text.size() - inPos, size_t(1) << 28);
        int n = EVP_DecodeBlock(U8(out) + outPos, U8(text) + inPos, int(chunk));
        if (n < 0 || size_t(n) != chunk / 4 * 3) return std::nullopt;
        inPos += chunk;
        outPos += size_t(n);
    }
    // One byte goes for each "=": "QQ==" decodes to 3 bytes, of which 2 are cut, leaving "A".
    // Empty text passes through as an empty result.
    out.resize(out.size() - pad);
    return out;
}

}  // namespace qv::crypto
