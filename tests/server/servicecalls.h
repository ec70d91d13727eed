// Plain HTTP calls to a service under test, from any thread, optionally as if forwarded by a
// reverse proxy for another caller address.
#pragma once

#include <httplib.h>

#include <QString>
#include <string>

#include "online/serviceoperations.h"

namespace chess::testing {

class HttpCaller {
  public:
    // base: "http://127.0.0.1:PORT"
    explicit HttpCaller(const QString& base) : client_(base.toStdString()) {
        client_.set_keep_alive(true);
        client_.set_connection_timeout(5, 0);
        client_.set_read_timeout(10, 0);
    }

    // The reply as text, or nothing when the request failed on the way.
    std::optional<QString> post(const char* path, const ServiceRequest& request,
                                const std::string& forwardedFor = {}) {
        httplib::Headers headers;
        if (!forwardedFor.empty()) headers.emplace("X-Forwarded-For", forwardedFor);
        const QByteArray body = request.body();
        auto res = client_.Post(path, headers, body.constData(), size_t(body.size()),
                                "application/x-www-form-urlencoded");
        if (!res || res->status != 200) return std::nullopt;
        return decodeReply(QByteArray::fromStdString(res->body));
    }
    std::optional<std::string> get(const char* path, const std::string& forwardedFor = {}) {
        httplib::Headers headers;
        if (!forwardedFor.empty()) headers.emplace("X-Forwarded-For", forwardedFor);
        auto res = client_.Get(path, headers);
        if (!res || res->status != 200) return std::nullopt;
        return res->body;
    }

  private:
    httplib::Client client_;
};

}  // namespace chess::testing
