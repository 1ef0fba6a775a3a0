#pragma once
#include <string>
#include <string_view>

// A rack's commitment: SHA-256 over its contents and a secret of its own, made when the
// rack is rolled and shown as a short code. The contents and the secret are revealed when
// the rack is judged; anyone can then hash them again and compare. Without the secret the
// code would give away the rack (there are only a few dozen), and a secret chosen after
// the fact cannot make another rack hash to the same code.
class RackCommit {
public:
    // Lower-case hex of SHA-256 over `data`.
    static std::string Sha256Hex(std::string_view data);
    // 32 bytes from the operating system's random source, as hex.
    static std::string NewSecret();
    // A game's own seed, 12 hex digits (48 bits) from the same source: short enough to
    // paste, and no two players' games meet on one.
    static std::string NewGameSeed();
    // The daily challenge's secret for rack `rack` (from 0, counted over the game) of
    // `level` (from 0): from the day's own streams, so everyone's racks that day carry the
    // same codes.
    static std::string DailySecret(const std::string& date, int level, int rack);
    // The hash over "contents:secret", contents as 'P' and 'W' in slot order.
    static std::string Commitment(std::string_view contents, std::string_view secret);
    // What the ledger chip shows: the commitment's first ten hex digits, upper case.
    static std::string ShortCode(std::string_view commitment);
    // A secret as made above: 64 hex digits.
    static bool WellFormedSecret(std::string_view secret);
};
