/*
 * Sends each service request through one QNetworkAccessManager and turns its finished reply into a
 * ServiceReply for the caller's handler. send, get and upload build the request with makeRequest
 * and pass the QNetworkReply to watch. watch counts the requests in flight, raises busyChanged on
 * the first and the last of them, reads and decodes the body, and deletes the reply. The handler
 * is skipped when the context object given with the request was destroyed meanwhile.
 */
#include "online/serviceclient.h"

#include <QHttpMultiPart>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace chess {

ServiceClient::ServiceClient(QObject* parent) : QObject(parent) {
    // Cookies off: every request carries what it needs.
    manager_.setCookieJar(nullptr);
    // watch deletes each reply after reading its body, so the manager must not delete replies
    // itself.
    manager_.setAutoDeleteReplies(false);
}

QNetworkRequest ServiceClient::makeRequest(const QString& address, int timeoutMs) const {
    QNetworkRequest req{QUrl(address)};
    req.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(ServiceUserAgent));
    req.setRawHeader("Accept", "text/html, */*");
    // A transfer that stalls this long is aborted and finishes with an error, which reaches the
    // handler with ok false.
    req.setTransferTimeout(timeoutMs);
    return req;
}

void ServiceClient::send(const QString& address, const ServiceRequest& request, QObject* context,
                         ReplyHandler handler) {
    QNetworkRequest req = makeRequest(address, request.timeoutMs);
    QNetworkReply* reply = nullptr;
    if (request.style == BodyStyle::Get) {
        reply = manager_.get(req);
    } else {
        // Both body styles go out as a form post; RawBody text has already been joined and encoded
        // by ServiceRequest::body.
        req.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArray("application/x-www-form-urlencoded"));
        reply = manager_.post(req, request.body());
    }
    watch(reply, context, std::move(handler));
}

void ServiceClient::get(const QString& address, int timeoutMs, QObject* context,
                        ReplyHandler handler) {
    watch(manager_.get(makeRequest(address, timeoutMs)), context, std::move(handler));
}

void ServiceClient::upload(const QString& address, const QList<std::pair<QString, QString>>& fields,
                           const QString& fileName, const QByteArray& data, int timeoutMs,
                           QObject* context, ReplyHandler handler) {
    auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto& [name, value] : fields) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"").arg(name));
        part.setBody(value.toUtf8());
        multi->append(part);
    }
    QHttpPart file;
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"file\"; filename=\"%1\"").arg(fileName));
    file.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("image/jpeg"));
    file.setBody(data);
    multi->append(file);
    QNetworkReply* reply = manager_.post(makeRequest(address, timeoutMs), multi);
    // The multipart must outlive the upload; parented to the reply, it is freed when watch deletes
    // the reply.
    multi->setParent(reply);
    watch(reply, context, std::move(handler));
}

void ServiceClient::watch(QNetworkReply* reply, QObject* context, ReplyHandler handler) {
    if (ignoreSslErrors_)
        connect(reply, &QNetworkReply::sslErrors, reply,
                [reply](const QList<QSslError>&) { reply->ignoreSslErrors(); });
    // busyChanged fires only on the step from no pending request to one here, and from one to none
    // in the handler.
    if (pending_++ == 0) emit busyChanged(true);
    QPointer<QObject> guard(context);
    // A null QPointer cannot tell "no context given" from "context destroyed", so this flag
    // records which of the two applied.
    const bool hadContext = context != nullptr;
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, guard, hadContext, handler = std::move(handler)] {
                ServiceReply r;
                r.bytes = reply->readAll();
                r.ok = reply->error() == QNetworkReply::NoError;
                r.text = decodeReply(r.bytes);
                if (!r.ok) r.error = reply->errorString();
                // deleteLater runs even when the handler is skipped, so no reply is left behind.
                reply->deleteLater();
                if (--pending_ == 0) emit busyChanged(false);
                if (handler && (!hadContext || guard)) handler(r);
            });
}

}  // namespace chess
