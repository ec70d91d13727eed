/*
 * Holds the logged-in user's account, game record, place, top ten and member count, and sends
 * every online request through one service client, with the session as the context of each answer.
 * The login state moves among LoggedOut, LoggedIn and PlayingRated through setState, which signals
 * each change. Most operations chain their requests inside the answers, so a later step starts
 * only after the earlier reply has arrived and filled the shared fields it reads, such as
 * user.Nick and user.Pw. A rated game runs as prepareRatedGame, which stores a provisional loss,
 * then uploadAccountRecord with the final club record, then endRatedGame.
 */
#include "online/onlinesession.h"

#include "online/accountrules.h"
#include "online/replyreaders.h"
#include "online/serviceoperations.h"

namespace chess {

OnlineSession::OnlineSession(ServiceAddresses addresses, QObject* parent)
    : QObject(parent), client_(this), addresses_(std::move(addresses)) {}

void OnlineSession::setState(int state) {
    // Setting the same state again emits nothing.
    if (state_ == state) return;
    state_ = state;
    emit loginStateChanged(state_);
}

void OnlineSession::setPlayingRated(bool rated) {
    // Only these two states swap; from LoggedOut neither call changes anything.
    if (rated && state_ == LoggedIn) setState(PlayingRated);
    if (!rated && state_ == PlayingRated) setState(LoggedIn);
}

void OnlineSession::send(const QString& address, const ServiceRequest& request,
                         std::function<void(const ServiceReply&)> done) {
    // Every answer is tied to the session as its context.
    client_.send(address, request, this, std::move(done));
}

void OnlineSession::fetchDirectory(std::function<void(std::optional<QString>)> done) {
    client_.get(addresses_.directory, DefaultRequestTimeoutMs, this,
                [this, done](const ServiceReply& r) {
                    // On failure the addresses stay as they were; on success they take the
                    // directory's values before done sees the document.
                    if (!r.ok) return done(std::nullopt);
                    const QString doc = QString::fromUtf8(r.bytes);
                    addresses_.applyDirectory(doc);
                    done(doc);
                });
}

void OnlineSession::loginSaved(const QString& localUserPath, std::function<void(bool)> done) {
    // The state drops to LoggedOut first, so every failure below leaves the session logged out.
    setState(LoggedOut);
    const auto saved = readLocalUser(localUserPath);
    if (!saved) return done(false);
    const QString pw = decipherPassword(saved->pwc);
    if (pw.isEmpty()) return done(false);
    const QString nick = saved->nick;
    send(addresses_.account, ops::readUser(nick, pw),
         [this, nick, pw, done](const ServiceReply& r) {
             const auto u = r.ok ? ops::readReadUser(r.text, nick, pw) : std::nullopt;
             if (!u) return done(false);
             user = *u;
             // The password is kept both as typed, for later requests, and enciphered again for
             // the local user file.
             user.PwC = encipherPassword(pw);
             setState(LoggedIn);
             done(true);
         });
}

void OnlineSession::reportLaunch(bool reportedBefore, std::function<void(bool)> done) {
    send(addresses_.statistics, ops::sendLaunch(!reportedBefore),
         [done](const ServiceReply& r) { done(r.ok && ops::readAcknowledged(r.text)); });
}

void OnlineSession::createAccount(const TZarUser& account, std::function<void(int)> done) {
    send(
        addresses_.account, ops::createUser(account), [this, account, done](const ServiceReply& r) {
            // No reply counts as result 2; any nonzero result goes back as it is, with nothing
            // stored.
            const int result = r.ok ? ops::readCreateUser(r.text) : 2;
            if (result != 0) return done(result);
            user = account;
            user.PwC = encipherPassword(account.Pw);
            setState(LoggedIn);
            // The new account's count, record, game record, place and profile, one after another.
            send(addresses_.account, ops::readUserCount(),
                 [this, result, done](const ServiceReply& c) {
                     // The follow-up steps read their replies without checking ok; an unreadable
                     // count becomes -1 and an unread place becomes 0.
                     memberCount = ops::readLastNumber(c.text).value_or(-1);
                     send(addresses_.account, ops::readUser(user.Nick, user.Pw),
                          [this, result, done](const ServiceReply& u) {
                              if (const auto read = ops::readReadUser(u.text, user.Nick, user.Pw)) {
                                  // The read record replaces the one created here, but the
                                  // enciphered password and the profile info are carried over from
                                  // the created account.
                                  const QString pwc = user.PwC;
                                  const TInfo14 info = user.Info;
                                  user = *read;
                                  user.PwC = pwc;
                                  user.Info = info;
                              }
                              send(addresses_.account, ops::readNewGame(user.Nick, user.Pw),
                                   [this, result, done](const ServiceReply& g) {
                                       const auto read = ops::readReadNewGame(g.text);
                                       // A missing game record leaves a default record, and the
                                       // place request below asks for that record's rating.
                                       gameLoaded = read.has_value();
                                       game = read.value_or(TZarGame{});
                                       send(addresses_.account, ops::readRatingPlace(game.Rating),
                                            [this, result, done](const ServiceReply& p) {
                                                place = ops::readLastNumber(p.text).value_or(0);
                                                readProfile(user.Nick,
                                                            [this, result, done](auto info) {
                                                                if (info) user.Info = *info;
                                                                // done always gets 0 here, after the whole chain,
                                                                // whatever the later steps found.
                                                                done(result);
                                                            });
                                            });
                                   });
                          });
                 });
        });
}

void OnlineSession::logIn(const QString& nick, const QString& password,
                          std::function<void(bool)> done) {
    send(addresses_.account, ops::readUser(nick, password),
         [this, nick, password, done](const ServiceReply& r) {
             const auto u = r.ok ? ops::readReadUser(r.text, nick, password) : std::nullopt;
             // A failed login leaves the state as it was and clears only the loaded-game flag and
             // the member count.
             if (!u) {
                 gameLoaded = false;
                 memberCount = -1;
                 return done(false);
             }
             user = *u;
             user.PwC = encipherPassword(password);
             setState(LoggedIn);
             // The login counts as done even when the results cannot be read; the member count is
             // fetched after them.
             refreshResults([this, done](bool) {
                 send(addresses_.account, ops::readUserCount(),
                      [this, done](const ServiceReply& c) {
                          memberCount = ops::readLastNumber(c.text).value_or(-1);
                          done(true);
                      });
             });
         });
}

void OnlineSession::logOut() {
    // R04 holds the balance that readBalance reads; it, R05 and R06 are cleared on the way out.
    user.R04 = user.R05 = user.R06 = 0;
    setState(LoggedOut);
}

void OnlineSession::refreshResults(std::function<void(bool)> done) {
    send(addresses_.account, ops::readGame(user.Nick, user.Pw),
         [this, done](const ServiceReply& r) {
             const auto g = r.ok ? ops::readReadGame(r.text) : std::nullopt;
             gameLoaded = g.has_value();
             if (g) game = *g;
             // When the record cannot be read, the place is asked for the rating of the record
             // already held, and an unreadable place keeps the old one.
             send(addresses_.account, ops::readRatingPlace(game.Rating),
                  [this, ok = g.has_value(), done](const ServiceReply& p) {
                      if (const auto n = ops::readLastNumber(p.text)) place = *n;
                      // done reports whether the game record was read, not the place.
                      done(ok);
                  });
         });
}

void OnlineSession::refreshTopTen(std::function<void(bool)> done) {
    send(addresses_.account, ops::readTopTen(), [this, done](const ServiceReply& r) {
        const auto top = r.ok ? ops::readReadTopTen(r.text) : std::nullopt;
        // Without a list the top ten becomes ten default entries.
        topTen = top.value_or(QList<TopListEntry>(10));
        done(top.has_value());
    });
}

void OnlineSession::readProfile(const QString& nick,
                                std::function<void(std::optional<TInfo14>)> done) {
    send(addresses_.account, ops::readInfo(nick),
         [done](const ServiceReply& r) { done(r.ok ? ops::readReadInfo(r.text) : std::nullopt); });
}

void OnlineSession::saveProfile(const TInfo14& info, std::function<void(bool)> done) {
    send(addresses_.account, ops::saveInfo(user.Nick, user.Pw, info),
         [this, done](const ServiceReply& r) {
             const bool ok = r.ok && ops::readStored(r.text);
             // The profile is read back whether the save worked or not; done reports only the
             // save.
             readProfile(user.Nick, [this, ok, done](auto read) {
                 if (read) user.Info = *read;
                 done(ok);
             });
         });
}

void OnlineSession::uploadAvatar(const QByteArray& jpeg, std::function<void(bool)> done) {
    // The upload carries the nick and password as form fields and names the file after the nick
    // with ".jpg".
    client_.upload(
        addresses_.avatarUpload, {{"nick", user.Nick}, {"pw", user.Pw}},
        user.Nick + QStringLiteral(".jpg"), jpeg, DefaultRequestTimeoutMs, this,
        [done](const ServiceReply& r) { done(r.ok && ops::readAvatarUploaded(r.text)); });
}

void OnlineSession::loadAvatar(const QString& nick, std::function<void(QByteArray)> done) {
    client_.get(ops::avatarAddress(addresses_.avatarFolder, nick), DefaultRequestTimeoutMs, this,
                [done](const ServiceReply& r) { done(r.ok ? r.bytes : QByteArray()); });
}

void OnlineSession::readBalance(std::function<void(bool)> done) {
    send(addresses_.account, ops::readZars(user.Nick), [this, done](const ServiceReply& r) {
        const auto z = r.ok ? ops::readReadZars(r.text) : std::nullopt;
        // An unread balance keeps the old value of R04.
        if (z) user.R04 = *z;
        done(z.has_value());
    });
}

void OnlineSession::transferZars(const QString& to, int amount,
                                 std::function<void(TransferOutcome)> done) {
    readBalance([this, to, amount, done](bool read) {
        if (!read) return done(TransferOutcome::NoConnect);
        // The amount is checked against the freshly read balance. Example: a balance of 50 and an
        // amount of 80 give NotEnough, with no transfer request sent.
        if (user.R04 < amount) return done(TransferOutcome::NotEnough);
        // One request moves both balances: the service credits the recipient and debits the
        // owner in one transaction.
        send(addresses_.account, ops::saveZars(to, amount, user.Nick, user.Pw),
             [this, done](const ServiceReply& r) {
                 const bool stored = r.ok && ops::readStored(r.text);
                 // A refusal the service answered means no such member; no reply at all, or any
                 // other answer, is NoConnect.
                 const auto outcome = stored ? TransferOutcome::Done
                                      : r.ok && reply::refused(r.text)
                                          ? TransferOutcome::NoSuchMember
                                          : TransferOutcome::NoConnect;
                 // The balance is read again so that R04 shows the result; the outcome does not
                 // depend on that read.
                 readBalance([outcome, done](bool) { done(outcome); });
             });
    });
}

void OnlineSession::uploadAccountRecord(const ClubRecord& club, std::function<void(bool)> done) {
    // Outside a rated game nothing is uploaded and done reports success.
    if (state_ != PlayingRated) return done(true);
    // The club record after the game is applied to the account record read when the game was
    // prepared.
    const TZarGame updated = accountRecordFrom(game, club);
    send(addresses_.account, ops::saveGame(user.Nick, user.Pw, updated),
         [this, updated, done](const ServiceReply& r) {
             const bool ok = r.ok && ops::readStored(r.text);
             if (ok) game = updated;  // on failure the old record stays
             done(ok);
         });
}

void OnlineSession::prepareRatedGame(std::function<void(std::optional<ClubRecord>)> done) {
    // The state must already be PlayingRated, set through setPlayingRated; otherwise nothing is
    // sent and no club record comes back.
    if (state_ != PlayingRated) return done(std::nullopt);
    // Any failure below logs the session out, and the caller gets no club record.
    auto fail = [this, done] {
        setState(LoggedOut);
        done(std::nullopt);
    };
    send(addresses_.account, ops::readGame(user.Nick, user.Pw),
         [this, done, fail](const ServiceReply& r) {
             const auto current = r.ok ? ops::readReadGame(r.text) : std::nullopt;
             if (!current) return fail();
             game = *current;
             gameLoaded = true;
             // The provisional record counts the coming game as lost in the service's store, so
             // the service holds it as a loss until uploadAccountRecord stores the real result.
             send(addresses_.account, ops::saveGame(user.Nick, user.Pw, provisionalRecord(game)),
                  [this, done, fail](const ServiceReply& s) {
                      if (!s.ok || !ops::readStored(s.text)) return fail();
                      // The unchanged record stays in memory; the game's end replaces it.
                      done(clubRecordFromAccount(game, user.Nick));
                  });
         });
}

void OnlineSession::endRatedGame() {
    // The state returns to LoggedIn only from PlayingRated.
    setPlayingRated(false);
}

void OnlineSession::postWorldTopTen(int score, std::function<void(std::optional<int>)> done) {
    // The world top-ten entry carries "#" for the text and the stamp; the answer is the last
    // number of the reply.
    send(
        addresses_.board,
        ops::messagePost(RatedListChannel, user.Nick, user.City, user.Country1, score, user.Sex,
                         QStringLiteral("#"), QStringLiteral("#")),
        [done](const ServiceReply& r) { done(r.ok ? ops::readLastNumber(r.text) : std::nullopt); });
}

void OnlineSession::sendGameCounters(const std::array<int, 12>& counters) {
    // The reply is ignored.
    send(addresses_.statistics, ops::sendGameCounters(counters), [](const ServiceReply&) {});
}

void OnlineSession::readStat(std::function<void(std::optional<TZarStat>)> done) {
    send(addresses_.statistics, ops::readStat(),
         [done](const ServiceReply& r) { done(r.ok ? ops::readReadStat(r.text) : std::nullopt); });
}

void OnlineSession::sendLike(const QString& nick, std::function<void(bool)> done) {
    send(addresses_.statistics, ops::sendLike(nick),
         [done](const ServiceReply& r) { done(r.ok && ops::readAcknowledged(r.text)); });
}

}  // namespace chess
