#pragma once
// Digest, block cipher and text encoding behind the encrypted preference records.
// Byte strings travel in std::string: any byte value, NULs included.
// Bad input (wrong key or iv size, partial cipher block, malformed Base64) gives
// std::nullopt, never an exception or a crash.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv::crypto {

using Md5Digest = std::array<uint8_t, 16>;

// MD5 of the bytes.
Md5Digest Md5(std::string_view bytes);
// The same digest as 32 lower-case hexadecimal digits, two per byte in order.
std::string Md5Hex(std::string_view bytes);

constexpr size_t kAesKeySize = 32;    // AES-256
constexpr size_t kAesBlockSize = 16;  // also the iv size

// AES-256-CBC with zero padding: the plaintext is padded with NUL bytes up to a whole
// number of blocks; a text that already fills whole blocks gets no extra block, and an
// empty text encrypts to nothing. nullopt when key is not 32 bytes or iv not 16.
std::optional<std::string> Aes256CbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv);
// The inverse. Removes no padding (see TrimTrailingNuls). nullopt when the cipher text
// is not a whole number of blocks or the key or iv has the wrong size.
std::optional<std::string> Aes256CbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv);
// Drops every trailing NUL: the zero padding, and any NULs the text itself ended with.
void TrimTrailingNuls(std::string& text);

// Standard Base64 (A-Z a-z 0-9 + /) with "=" padding and no line breaks.
std::string Base64Encode(std::string_view bytes);
// Strict: the length must be a multiple of 4, padding only at the end, no whitespace.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace qv::crypto
