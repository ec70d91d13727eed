// The operations of the reference service, away from HTTP: a request body goes in, the reply
// bytes (Windows-1251) come out, in exactly the forms the program's readers expect.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/formbody.h"
#include "server/passwords.h"
#include "server/storage.h"

namespace chess::service {

inline constexpr size_t MaxAvatarBytes = 256 * 1024;

// Characters of one chat message: the 80 of the chat edit, each spelled as at most two letters
// on the board ("ä" travels as "ae").
inline constexpr int MaxChatText = 160;

struct ServiceConfig {
    std::string publicBase;  // "http://host:port", the root the directory names
    std::filesystem::path dataDir;
    // The shared chat takes one message per nick and per caller address in this many seconds.
    int chatIntervalSeconds = 15;
};

// The address a request comes from. Behind a reverse proxy the peer is the proxy: only when the
// peer is one of trustedProxies is X-Forwarded-For read, from its right end, skipping the
// trusted proxies' own entries; the first other entry is the caller.
std::string callerAddress(const std::string& peer, const std::string& forwardedFor,
                          const std::vector<std::string>& trustedProxies);

// The addresses a service at base serves, in the order --print-addresses gives them.
struct ServicePaths {
    static constexpr const char* Account = "/acc";
    static constexpr const char* Statistics = "/stat";
    static constexpr const char* Board = "/board";
    static constexpr const char* Avatar = "/ava/";
    static constexpr const char* Upload = "/upload";
    static constexpr const char* PublicAddress = "/ip";
};

// Width and height of a baseline or progressive JPEG, or nothing when bytes are not one.
std::optional<std::pair<int, int>> jpegSize(std::string_view bytes);

class ServiceCore {
  public:
    ServiceCore(Storage& storage, Passwords& passwords, ServiceConfig config);

    // remote: the caller's address, for the limit on failed password attempts.
    std::string account(std::string_view body, const std::string& remote = {});
    std::string statistics(std::string_view body);
    // remote: the caller's address, for the chat's flood limit.
    std::string board(std::string_view body, const std::string& remote = {});
    // The multipart upload: the picture must be a JPEG of 200 x 250 and the password the
    // owner's. "Ok" or a refusal.
    std::string uploadAvatar(const std::string& nick, const std::string& password,
                             std::string_view jpeg, const std::string& remote = {});
    std::optional<std::string> avatar(std::string_view nickFile);
    // The directory document (UTF-8).
    std::string directory() const;

  private:
    // The account of nick when password is its own.
    std::optional<AccountRow> authorised(const std::string& nick, const std::string& password,
                                         const std::string& remote);

    std::string createUser(const Form& f);
    std::filesystem::path avatarPath(const std::string& nick) const;

    Storage& storage_;
    Passwords& passwords_;
    ServiceConfig config_;
};

}  // namespace chess::service
