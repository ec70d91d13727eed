// Passwords of the service: stored only as salted Argon2id hashes. Every account request
// carries the password, and a verify costs tens of milliseconds, so a verified pair is kept a
// short while in memory under a keyed hash (the key is random per process); a wrong password
// never enters the cache. Failed attempts are limited by the caller, in the store, so that
// every copy of the service counts them.
#pragma once

#include <chrono>
#include <mutex>
#include <semaphore>
#include <string>
#include <unordered_map>

namespace chess::service {

class Passwords {
  public:
    // fast: the cheapest hashing parameters, for tests and benchmarks of a throw-away service.
    explicit Passwords(bool fast = false);

    std::string hash(const std::string& password) const;  // empty on failure
    // True when password matches the stored hash of nick.
    bool verify(const std::string& nick, const std::string& password, const std::string& stored);

  private:
    std::string cacheKey(const std::string& nick, const std::string& password) const;

    // Each hash takes tens of megabytes: only a few run at once, the others wait their turn.
    mutable std::counting_semaphore<64> hashing_;
    unsigned long long opsLimit_;
    size_t memLimit_;
    unsigned char key_[32];
    std::mutex mutex_;
    std::unordered_map<std::string, std::chrono::steady_clock::time_point> verified_;
};

}  // namespace chess::service
