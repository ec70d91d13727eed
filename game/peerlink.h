#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

namespace chess {

// What the welcome dialog asks of the network side when the user confirms a network game. The
// connection it starts lives on in the main window after the dialog closes.
class PeerLink {
  public:
    virtual ~PeerLink() = default;

    // The host starts listening on the port; false when the port cannot be opened.
    virtual bool listen(quint16 port) = 0;
    // The guest starts connecting; the outcome comes later.
    virtual void connectTo(const QString& address, quint16 port) = 0;
    // Has the guest's connection failed since `connectTo`? The dialog's one-second timer asks.
    virtual bool connectionFailed() const = 0;
    // Stops listening or connecting: the dialog was cancelled.
    virtual void close() = 0;

    // Called once the two programs have exchanged their hellos and the game may start; the
    // dialog then closes confirmed.
    std::function<void()> onReady;
};

}  // namespace chess
