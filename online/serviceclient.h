// The one HTTP client of the online half: asynchronous over QNetworkAccessManager, every
// request with its own time-out, the result handed to a callback on the user-interface thread.
// Nothing here waits: a window starts a request, shows it is busy, and goes on from the
// callback.
#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "online/serviceoperations.h"

class QNetworkReply;

namespace chess {

struct ServiceReply {
    bool ok = false;   // a reply arrived with HTTP success
    QByteArray bytes;  // the body as it came
    QString text;      // the body as single-byte text
    QString error;     // why it failed, for a message
};

using ReplyHandler = std::function<void(const ServiceReply&)>;

class ServiceClient : public QObject {
    Q_OBJECT

  public:
    explicit ServiceClient(QObject* parent = nullptr);

    // Posts (or gets) one operation's request to address. The handler runs once, later, unless
    // context is gone by then.
    void send(const QString& address, const ServiceRequest& request, QObject* context,
              ReplyHandler handler);
    // A plain GET with the given time-out.
    void get(const QString& address, int timeoutMs, QObject* context, ReplyHandler handler);
    // A multipart upload of one file under the part name "file", with extra text fields.
    void upload(const QString& address, const QList<std::pair<QString, QString>>& fields,
                const QString& fileName, const QByteArray& data, int timeoutMs, QObject* context,
                ReplyHandler handler);

    // Requests still out.
    int pending() const { return pending_; }

    // Trust a self-signed certificate of our own deployment (tests, private servers).
    void setIgnoreSslErrors(bool ignore) { ignoreSslErrors_ = ignore; }

  signals:
    void busyChanged(bool busy);

  private:
    void watch(QNetworkReply* reply, QObject* context, ReplyHandler handler);
    QNetworkRequest makeRequest(const QString& address, int timeoutMs) const;

    QNetworkAccessManager manager_;
    int pending_ = 0;
    bool ignoreSslErrors_ = false;
};

}  // namespace chess
