/*
 * Hashes and checks account passwords with libsodium's crypto_pwhash, and lets only a few of these
 * costly calls run at once through the FairSlots gate. verify first looks in an in-memory map
 * keyed by a keyed BLAKE2b digest of nick and password; only on a miss does it run the real check,
 * and only a match is written back. The constructor must run sodium_init before the random cache
 * key is drawn and before any hash.
 */
#include "server/passwords.h"

#include <sodium.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace chess::service {

namespace {
// A cached match counts for ten minutes after it was verified; an older entry is ignored but stays
// until it is overwritten or the map is cleared.
constexpr auto CacheLifetime = std::chrono::minutes(10);
// When the map holds this many entries it is emptied entirely rather than trimmed.
constexpr size_t CacheLimit = 100000;
}  // namespace

// hardware_concurrency may report 0; the clamp still gives at least 2 slots (0 → 2, 128 → 64).
Passwords::Passwords(bool fast)
    : hashing_(std::clamp(int(std::thread::hardware_concurrency()), 2, 64)),
      opsLimit_(fast ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE),
      memLimit_(fast ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
    randombytes_buf(key_, sizeof key_);
}

std::string Passwords::hash(const std::string& password) const {
    char out[crypto_pwhash_STRBYTES];
    hashing_.acquire();
    // The slot is held only around the hash call and is released before rc is checked, so a failed
    // hash never keeps a slot.
    const int rc = crypto_pwhash_str(out, password.data(), password.size(), opsLimit_, memLimit_);
    hashing_.release();
    if (rc != 0) return {};
    return out;
}

std::string Passwords::cacheKey(const std::string& nick, const std::string& password) const {
    unsigned char digest[32];
    crypto_generichash_state st;
    // The nick's length goes in before its bytes, so ("ab","c") and ("a","bc") give different
    // digests; the per-process key means a digest cannot be recomputed outside this process.
    crypto_generichash_init(&st, key_, sizeof key_, sizeof digest);
    const uint32_t nickSize = uint32_t(nick.size());
    crypto_generichash_update(&st, reinterpret_cast<const unsigned char*>(&nickSize),
                              sizeof nickSize);
    crypto_generichash_update(&st, reinterpret_cast<const unsigned char*>(nick.data()),
                              nick.size());
    crypto_generichash_update(&st, reinterpret_cast<const unsigned char*>(password.data()),
                              password.size());
    crypto_generichash_final(&st, digest, sizeof digest);
    return std::string(reinterpret_cast<const char*>(digest), sizeof digest);
}

bool Passwords::verify(const std::string& nick, const std::string& password,
                       const std::string& stored) {
    const auto now = std::chrono::steady_clock::now();
    const std::string key = cacheKey(nick, password);
    {
        std::lock_guard lock(mutex_);
        const auto it = verified_.find(key);
        if (it != verified_.end() && now - it->second < CacheLifetime) return true;
    }
    bool good = false;
    // An empty stored hash counts as a mismatch without running the costly check.
    if (!stored.empty()) {
        hashing_.acquire();
        good = crypto_pwhash_str_verify(stored.c_str(), password.data(), password.size()) == 0;
        hashing_.release();
    }
    if (good) {
        std::lock_guard lock(mutex_);
        // Only matches are inserted, so a wrong password never fills the map.
        if (verified_.size() >= CacheLimit) verified_.clear();
        verified_[key] = now;
    }
    return good;
}

}  // namespace chess::service
