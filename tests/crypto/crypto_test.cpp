/*
 * Checks MD5, AES-256-CBC and Base64 against fixed expected outputs, then against their own
 * inverses where they have one. Binary data stays in std::string throughout, and the two hex
 * helpers turn it into readable text for comparison. The cipher cases share one key and iv, so
 * their pinned Base64 texts hold only for that pair. Results that can fail are tested for presence
 * before they are dereferenced in the main round trips.
 */
#include "platform/crypto/crypto.h"

#include <gtest/gtest.h>

#include <string>

using namespace qv::crypto;
using namespace std::string_literals;

namespace {

// Takes two digits per step, so "f58c" gives the bytes 0xf5 and 0x8c. Writing the bound as i + 1 <
// size keeps empty input out of the loop, and an odd last digit is dropped.
std::string FromHex(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out += char(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}
// The loop variable is unsigned so that 0xf5 indexes the digits 15 and 5; a negative char would
// index before the table.
std::string ToHex(const std::string& bytes) {
    static const char* d = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) out += {d[c >> 4], d[c & 15]};
    return out;
}

// The shape the encrypted store uses: a 32-character key text and 16 iv bytes.
const std::string kKey = "QvKey-0123456789abcdefghijklmnop";
const std::string kIv = "AAAAAAAAAAAAAAAA";

}  // namespace

TEST(Md5, KnownDigests) {
    struct Case {
        std::string in, hex;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {"UserProfiles.gold", "ce130dc06d3641f0b51f20e577b02200"},
        {"a\0b"s, "70350f6027bce3713f6b76473084309b"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(Md5Hex(c.in), c.hex) << c.in;
        // The raw digest must spell the same hex as Md5Hex, which ties the two entry points
        // together.
        Md5Digest d = Md5(c.in);
        EXPECT_EQ(ToHex(std::string(d.begin(), d.end())), c.hex);
    }
}

TEST(Aes, NistCbcVectorTwoBlocks) {
    // SP 800-38A F.2.5, CBC-AES256, first two blocks: whole blocks, so no padding at all.
    std::string key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    std::string iv = FromHex("000102030405060708090a0b0c0d0e0f");
    std::string plain = FromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
    auto c = Aes256CbcEncrypt(plain, key, iv);
    ASSERT_TRUE(c);
    EXPECT_EQ(ToHex(*c), "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d");
    auto p = Aes256CbcDecrypt(*c, key, iv);
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, plain);
}

// The cipher size is the text size rounded up to a multiple of 16: 17 bytes give 32, 44 give 48,
// while 0 and 16 stay as they are.
TEST(Aes, ZeroPaddingLengthsAndVectors) {
    struct Case {
        std::string plain;
        size_t cipherBytes;
        std::string base64;  // empty: not pinned
    } cases[] = {
        {"", 0, ""},
        {"hello", 16, "mUhQ7iCJwjDmuX20iYtB2w=="},
        {"0123456789abcdef", 16, "ED6kdvXU9stlc6C3VBGSsQ=="},
        {"0123456789abcdefg", 32, "ED6kdvXU9stlc6C3VBGSsYqzGIxuoOpube+XruQjTqk="},
        {"-12345", 16, "D2Ux7z7YritvXoW1q/L1LA=="},
        {std::string(44, 'x'), 48, ""},
    };
    for (auto& c : cases) {
        auto cipher = Aes256CbcEncrypt(c.plain, kKey, kIv);
        ASSERT_TRUE(cipher) << c.plain;
        EXPECT_EQ(cipher->size(), c.cipherBytes) << c.plain;
        // An empty base64 skips the comparison except for the empty text, whose cipher really is
        // empty.
        if (!c.base64.empty() || c.plain.empty()) {
            EXPECT_EQ(Base64Encode(*cipher), c.base64) << c.plain;
        }

        // Decryption keeps the padding NULs; trimming them gives the text back.
        auto back = Aes256CbcDecrypt(*cipher, kKey, kIv);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->size(), c.cipherBytes);
        EXPECT_EQ(back->substr(0, c.plain.size()), c.plain);
        // For "hello" this looks at bytes 5 to 15. A text that fills its block leaves nothing to
        // search, which also yields npos.
        EXPECT_EQ(back->find_first_not_of('\0', c.plain.size()), std::string::npos);
        TrimTrailingNuls(*back);
        EXPECT_EQ(*back, c.plain);
    }
}

TEST(Aes, PaddingIsNulBytesSoTrailingNulsAreLost) {
    // Zero padding: a text and the same text with NULs up to the block end are indistinguishable.
    EXPECT_EQ(*Aes256CbcEncrypt("abc", kKey, kIv), *Aes256CbcEncrypt("abc\0\0\0"s, kKey, kIv));
    auto back = *Aes256CbcDecrypt(*Aes256CbcEncrypt("abc\0\0"s, kKey, kIv), kKey, kIv);
    TrimTrailingNuls(back);
    EXPECT_EQ(back, "abc");
    // NULs inside the text stay.
    back = *Aes256CbcDecrypt(*Aes256CbcEncrypt("a\0b"s, kKey, kIv), kKey, kIv);
    // The block holds a, NUL, b and 13 padding NULs; trimming stops at b.
    TrimTrailingNuls(back);
    EXPECT_EQ(back, "a\0b"s);
}

TEST(Aes, BadSizesAreErrors) {
    std::string block(16, 'z');
    EXPECT_FALSE(Aes256CbcEncrypt("x", kKey.substr(0, 31), kIv));
    EXPECT_FALSE(Aes256CbcEncrypt("x", kKey + "!", kIv));
    EXPECT_FALSE(Aes256CbcEncrypt("x", kKey, kIv.substr(0, 15)));
    EXPECT_FALSE(Aes256CbcDecrypt(block, kKey, kIv + "x"));
    EXPECT_FALSE(Aes256CbcDecrypt(block.substr(0, 15), kKey, kIv));
    EXPECT_FALSE(Aes256CbcDecrypt(block + "z", kKey, kIv));
    // Zero bytes are a whole number of blocks, so the result is present and empty, unlike the
    // errors above.
    auto empty = Aes256CbcDecrypt("", kKey, kIv);
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, "");
}

TEST(Base64, Rfc4648Vectors) {
    std::pair<std::string, std::string> cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
                                                   {"foo", "Zm9v"},  {"foob", "Zm9vYg=="},  {"fooba", "Zm9vYmE="},
                                                   {"foobar", "Zm9vYmFy"}};
    for (auto& [plain, text] : cases) {
        EXPECT_EQ(Base64Encode(plain), text);
        auto back = Base64Decode(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(*back, plain);
    }
}

TEST(Base64, EveryByteValueRoundTrips) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += char(i);
    all += "\0\0"s;  // ends in NULs, which padding must not swallow
    // These 258 bytes form 86 whole groups of three, so the text needs no '='.
    std::string text = Base64Encode(all);
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    EXPECT_EQ(Base64Decode(text), all);
}

// "Zm 9" and "Zm9-" have a valid length of four, so their characters alone must cause the refusal.
TEST(Base64, MalformedTextIsAnError) {
    for (const char* bad : {"Zg=", "Zg", "Zg=A", "Z===", "====", "Zm9v!A==", " Zm9v", "Zm9v\n", "Zm 9", "Zm9-"})
        EXPECT_FALSE(Base64Decode(bad)) << bad;
}
