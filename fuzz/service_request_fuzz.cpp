// Fuzz target for the reference service's request handling: the first byte picks the endpoint,
// the rest is the request body (or the uploaded picture). One in-memory store lives across
// inputs, so sequences of requests are explored too. Replies must never hold a password hash.
#include <QCoreApplication>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "server/passwords.h"
#include "server/servicecore.h"
#include "server/sqlitestorage.h"

using namespace chess::service;

namespace {
void require(bool condition) {
    if (!condition) __builtin_trap();
}

struct World {
    SqliteStorage storage{":memory:"};
    Passwords passwords{true};
    ServiceCore core{storage, passwords, {"http://127.0.0.1:8080", "/nonexistent-fuzz-data"}};
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    if (size == 0) return 0;
    const std::string_view body(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string reply;
    switch (data[0] % 5) {
        case 0:
            reply = world.core.account(body);
            break;
        case 1:
            reply = world.core.statistics(body);
            break;
        case 2:
            reply = world.core.board(body);
            break;
        case 3:
            (void)jpegSize(body);
            break;
        case 4:
            (void)parseForm(body);
            break;
    }
    require(reply.find("$argon2") == std::string::npos);
    return 0;
}
