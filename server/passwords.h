// Passwords of the service: stored only as salted Argon2id hashes. Every account request
// carries the password, and a verify costs tens of milliseconds, so a verified pair is kept a
// short while in memory under a keyed hash (the key is random per process); a wrong password
// never enters the cache. Failed attempts are limited by the caller, in the store, so that
// every copy of the service counts them.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <unordered_map>

namespace chess::service {

// A few slots taken in the order asked for: nobody waits behind later arrivals.
class FairSlots {
  public:
    explicit FairSlots(int slots) : slots_(slots) {}
    void acquire() {
        std::unique_lock lock(mutex_);
        const unsigned long long ticket = next_++;
        freed_.wait(lock, [&] { return ticket < released_ + slots_; });
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            ++released_;
        }
        freed_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable freed_;
    unsigned long long next_ = 0, released_ = 0;
    unsigned long long slots_;
};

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
    mutable FairSlots hashing_;
    unsigned long long opsLimit_;
    size_t memLimit_;
    unsigned char key_[32];
    std::mutex mutex_;
    std::unordered_map<std::string, std::chrono::steady_clock::time_point> verified_;
};

}  // namespace chess::service
