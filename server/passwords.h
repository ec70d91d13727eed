// Passwords of the service: stored only as salted Argon2id hashes. Every account request
// carries the password, and a verify costs tens of milliseconds, so a verified pair is kept a
// short while in memory under a keyed hash (the key is random per process); a wrong password
// never enters the cache, and failed attempts are limited per nick.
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
    // True when password matches the stored hash of nick. After too many failures within a
    // minute for the nick (or from the address) every attempt fails until the minute is over.
    bool verify(const std::string& nick, const std::string& password, const std::string& stored,
                const std::string& address = {});

  private:
    std::string cacheKey(const std::string& nick, const std::string& password) const;
    bool lockedOut(const std::string& key, int allowed, std::chrono::steady_clock::time_point now);
    void countFailure(const std::string& key, std::chrono::steady_clock::time_point now);

    // Each hash takes tens of megabytes: only a few run at once, the others wait their turn.
    mutable std::counting_semaphore<64> hashing_;
    unsigned long long opsLimit_;
    size_t memLimit_;
    unsigned char key_[32];
    std::mutex mutex_;
    std::unordered_map<std::string, std::chrono::steady_clock::time_point> verified_;
    struct Failures {
        int count = 0;
        std::chrono::steady_clock::time_point since;
    };
    std::unordered_map<std::string, Failures> failures_;
};

}  // namespace chess::service
