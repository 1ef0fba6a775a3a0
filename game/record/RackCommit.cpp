/*
 * Turns a rack's contents and a secret into a hash that can be published before the contents are.
 * The secret is drawn from libsodium or, for a daily, built from the date, level and rack number.
 * Both random makers go through Ready first; the hashing takes no random input, so the same text
 * can be hashed again later and compared.
 */
#include "game/record/RackCommit.h"

#include <fmt/format.h>
#include <sodium.h>

#include <array>
#include <cctype>
#include <stdexcept>

#include "game/duel/RackStream.h"

namespace {

std::string Hex(const unsigned char* bytes, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        // High half first: byte 0x3f becomes "3f".
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

// sodium_init picks the random source; it is safe to call more than once.
void Ready() {
    // Runs once per process and keeps the outcome, so after a failed start every later call throws
    // too.
    static const bool ok = sodium_init() >= 0;
    if (!ok) throw std::runtime_error("libsodium could not start (no random source?)");
}

}  // namespace

std::string RackCommit::Sha256Hex(std::string_view data) {
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(data.data()), data.size());
    return Hex(digest.data(), digest.size());
}

std::string RackCommit::NewSecret() {
    Ready();
    std::array<unsigned char, 32> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    return Hex(bytes.data(), bytes.size());
}

std::string RackCommit::NewGameSeed() {
    Ready();
    std::array<unsigned char, 6> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    return Hex(bytes.data(), bytes.size());
}

std::string RackCommit::DailySecret(const std::string& date, int level, int rack) {
    std::string out;
    // Zero padding stops a small word from shortening the secret: 4 words of 16 digits make the 64
    // that WellFormedSecret demands.
    for (int word = 0; word < 4; ++word) out += fmt::format("{:016x}", RackStream::SecretWord(date, level, rack, word));
    return out;
}

std::string RackCommit::Commitment(std::string_view contents, std::string_view secret) {
    std::string message(contents);
    // Checking rebuilds these exact bytes, so another separator or order would break the
    // commitments of records already kept.
    message += ':';
    message += secret;
    return Sha256Hex(message);
}

std::string RackCommit::ShortCode(std::string_view commitment) {
    // A commitment under ten characters is taken whole.
    std::string code(commitment.substr(0, 10));
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return code;
}

// Upper case is refused because the secret is hashed as text, where "AB" and "ab" differ.
bool RackCommit::WellFormedSecret(std::string_view secret) {
    if (secret.size() != 64) return false;
    for (char c : secret)
        if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c))) return false;
    return true;
}
