/*
 * Runs one named operation against the online service from the command line. Options are pulled
 * out first, and the first remaining word picks the operation. A long if/else chain then builds
 * three things: the ServiceRequest, the address it goes to (account by default), and a show
 * function that prints the parsed reply and reports success. ServiceClient sends the request while
 * QCoreApplication::exec runs. Its callback prints, sets the exit status and quits the loop, so
 * exec returns only after the reply or a transport failure. The QCoreApplication must exist before
 * the client is made.
 */
#include "service_command.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <cstdio>
#include <functional>
#include <map>

#include "online/replyreaders.h"
#include "online/serviceclient.h"
#include "online/servicedirectory.h"
#include "online/serviceoperations.h"

namespace chess {

namespace {

const char* kServiceUsage =
    "usage: chesstool service --address URL [--raw] OPERATION [ARGS]\n"
    "  CreateUser NICK PW CITY EMAIL [M|W]   ReadUser NICK PW     ReadUserCount\n"
    "  ReadRatingPlace RATING                ReadTopTen           ReadGame NICK PW\n"
    "  ReadNewGame NICK PW                   SaveGame NICK PW RATING BEST KON WIN WON NIH SCO\n"
    "  ReadInfo NICK                         SaveInfo NICK PW NAME ABOUT\n"
    "  ReadZars NICK                         SaveZars NICK AMOUNT OWNER PW\n"
    "  SendLaunch [first]                    SendLike NICK        SendGameCounters N1 .. N12\n"
    "  ReadStat  TourList  TourCount  TableList  MessageCount  MessageList\n"
    "  Directory                             ReadPublicAddress\n";

// Each result is one line of UTF-8 on standard output.
void print(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
}

QString yes(bool b) {
    return b ? QStringLiteral("yes") : QStringLiteral("no");
}

}  // namespace

// app is declared before client, so it is created before it and destroyed after it.
int serviceCommand(int argc, char** argv, const std::vector<std::string>& in) {
    QCoreApplication app(argc, argv);
    QString base;
    bool raw = false;
    QStringList args;
    // Options may appear anywhere. A trailing "--address" with no value, like any unknown word,
    // goes into args as a positional word.
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == "--address" && i + 1 < in.size())
            base = QString::fromStdString(in[++i]);
        else if (in[i] == "--raw")
            raw = true;
        else
            args << QString::fromStdString(in[i]);
    }
    // Both the service root and an operation are needed; nothing is sent without them.
    if (base.isEmpty() || args.isEmpty()) {
        std::fputs(kServiceUsage, stderr);
        return 2;
    }
    const ServiceAddresses addr = ServiceAddresses::forService(base);
    const QString op = args.takeFirst();
    // A missing positional argument becomes an empty string, and num then gives 0. Short commands
    // are therefore still sent with empty or zero fields rather than refused.
    auto arg = [&](int i) { return i < args.size() ? args[i] : QString(); };
    auto num = [&](int i) { return arg(i).toInt(); };

    // What to send where, and how to print the reply; the printer says whether it succeeded.
    QString address = addr.account;
    ServiceRequest request;
    // The exit status depends on what show returns, as well as on the transport.
    std::function<bool(const QString&)> show;
    auto showNumber = [](const QString& r) {
        const auto n = ops::readLastNumber(r);
        print(n ? QString::number(*n) : QStringLiteral("failed"));
        return n.has_value();
    };
    auto showStored = [](const QString& r) {
        const bool ok = ops::readStored(r);
        print(QStringLiteral("stored: ") + yes(ok));
        return ok;
    };
    auto showAck = [](const QString& r) {
        const bool ok = ops::readAcknowledged(r);
        print(QStringLiteral("acknowledged: ") + yes(ok));
        return ok;
    };
    auto showGame = [](const std::optional<TZarGame>& g) {
        // The comma operator prints "failed" and then returns false from the lambda.
        if (!g) return print("failed"), false;
        print(QStringLiteral("rating %1 best %2 kon %3 win %4 won %5 nih %6 sco %7 konl %8 "
                             "scol %9 sessions %10")
                  .arg(g->Rating)
                  .arg(g->Best)
                  .arg(g->Kon)
                  .arg(g->Win)
                  .arg(g->Won)
                  .arg(g->Nih)
                  .arg(g->Sco)
                  .arg(g->KonL)
                  .arg(g->ScoL)
                  .arg(g->Sessions));
        return true;
    };

    if (op == "CreateUser") {
        TZarUser u;
        u.Nick = arg(0);
        u.Pw = arg(1);
        u.City = arg(2);
        u.EMail = arg(3);
        // Any sex argument other than exactly "W", including none, is sent as 'M'. The fields
        // below are fixed and are not taken from the command line.
        u.Sex = arg(4) == "W" ? QLatin1Char('W') : QLatin1Char('M');
        u.Country1 = "Russia";
        u.DateR = "00.00.0000";
        u.R01 = u.R02 = u.R03 = "xxx";
        request = ops::createUser(u);
        show = [](const QString& r) {
            const int c = ops::readCreateUser(r);
            // Reply code 0 means created and 1 means the nick is taken. Any other value prints
            // "failed". Only 0 counts as success.
            print(c == 0 ? "created" : c == 1 ? "nick taken" : "failed");
            return c == 0;
        };
    } else if (op == "ReadUser") {
        request = ops::readUser(arg(0), arg(1));
        // Captured by reference because the reader needs the same nick and password again. args
        // lives until exec returns.
        show = [&](const QString& r) {
            const auto u = ops::readReadUser(r, arg(0), arg(1));
            if (!u) return print("failed"), false;
            // The multi-string arg fills %1 to %6 in one pass, and the chained .arg fills %7 with
            // R04.
            print(QStringLiteral("city %1 country %2 %3 sex %4 email %5 registered %6 zars %7")
                      .arg(u->City, u->Country1, u->Country2, QString(u->Sex), u->EMail, u->DateR)
                      .arg(u->R04));
            return true;
        };
    } else if (op == "ReadUserCount") {
        request = ops::readUserCount();
        show = showNumber;
    } else if (op == "ReadRatingPlace") {
        // The rating is parsed as a double. Text that is not a number becomes 0.
        request = ops::readRatingPlace(arg(0).toDouble());
        show = showNumber;
    } else if (op == "ReadTopTen") {
        request = ops::readTopTen();
        show = [](const QString& r) {
            const auto top = ops::readReadTopTen(r);
            if (!top) return print("failed"), false;
            // Entries with an empty nick are skipped, so fewer than ten lines may be printed.
            for (const TopListEntry& e : *top)
                if (!e.nick.isEmpty())
                    print(QStringLiteral("%1 %2 %3 %4 %5")
                              .arg(e.nick, e.city, e.country, QString(e.sex))
                              .arg(e.rating));
            return true;
        };
    } else if (op == "ReadGame") {
        request = ops::readGame(arg(0), arg(1));
        // showGame is captured by reference. It lives in this function, which outlasts the event
        // loop.
        show = [&](const QString& r) { return showGame(ops::readReadGame(r)); };
    } else if (op == "ReadNewGame") {
        request = ops::readNewGame(arg(0), arg(1));
        show = [&](const QString& r) { return showGame(ops::readReadNewGame(r)); };
    } else if (op == "SaveGame") {
        TZarGame g;
        // Positional arguments from index 2 fill seven fields. KonL, ScoL and Sessions keep the
        // defaults of a new TZarGame.
        g.Rating = arg(2).toDouble();
        g.Best = num(3);
        g.Kon = num(4);
        g.Win = num(5);
        g.Won = num(6);
        g.Nih = num(7);
        g.Sco = num(8);
        request = ops::saveGame(arg(0), arg(1), g);
        show = showStored;
    } else if (op == "ReadInfo") {
        request = ops::readInfo(arg(0));
        show = [](const QString& r) {
            const auto i = ops::readReadInfo(r);
            if (!i) return print("failed"), false;
            print(QStringLiteral("name %1 %2 about %3 web %4")
                      .arg(i->Name1, i->Name2, i->About, i->WebSite));
            return true;
        };
    } else if (op == "SaveInfo") {
        TInfo14 info;
        // Only Name1 and About are set. Name2 and WebSite are sent as TInfo14 leaves them.
        info.Name1 = arg(2);
        info.About = arg(3);
        request = ops::saveInfo(arg(0), arg(1), info);
        show = showStored;
    } else if (op == "ReadZars") {
        request = ops::readZars(arg(0));
        show = [](const QString& r) {
            const auto z = ops::readReadZars(r);
            print(z ? QString::number(*z) : QStringLiteral("failed"));
            return z.has_value();
        };
    } else if (op == "SaveZars") {
        // The arguments are read in the usage's order NICK AMOUNT OWNER PW, and AMOUNT is parsed
        // as an integer.
        request = ops::saveZars(arg(0), num(1), arg(2), arg(3));
        show = showStored;
    } else if (op == "SendLaunch" || op == "SendLike" || op == "SendGameCounters") {
        address = addr.statistics;
        if (op == "SendLaunch")
            request = ops::sendLaunch(arg(0) == "first");
        else if (op == "SendLike")
            request = ops::sendLike(arg(0));
        else {
            std::array<int, 12> c{};
            // Twelve counters are read from positions 0 to 11. Any that are missing are sent as 0.
            for (int i = 0; i < 12; ++i) c[i] = num(i);
            request = ops::sendGameCounters(c);
        }
        show = showAck;
    } else if (op == "ReadStat") {
        address = addr.statistics;
        request = ops::readStat();
        show = [](const QString& r) {
            const auto s = ops::readReadStat(r);
            // This reader's failure prints "No Connect" rather than "failed".
            if (!s) return print("No Connect"), false;
            QString x;
            // Each of the seven values is preceded by a space, so "counters%5" prints as "counters
            // 1 2 3 ...".
            for (int i = 0; i < 7; ++i) x += ' ' + QString::number(s->StatX[i]);
            print(QStringLiteral("starts %1 unique %2 likes %3 last %4 counters%5")
                      .arg(s->Stat1)
                      .arg(s->Stat2)
                      .arg(s->Stat3)
                      .arg(s->Stat4, x));
            return true;
        };
    } else if (op == "TourList" || op == "TableList") {
        address = addr.statistics;
        // tour is captured by value, so the printer knows which reader matches the request that
        // was sent.
        const bool tour = op == "TourList";
        request = tour ? ops::tourList() : ops::tableList();
        show = [tour](const QString& r) {
            if (tour) {
                const auto l = ops::readTourList(r);
                if (!l) return print("failed"), false;
                for (const TZarTour& t : *l)
                    print(QStringLiteral("%1 %2 %3").arg(t.GID).arg(t.Nick).arg(t.Rating));
            } else {
                const auto l = ops::readTableList(r);
                if (!l) return print("failed"), false;
                for (const TZarTable& t : *l)
                    print(QStringLiteral("%1 %2 %3:%4")
                              .arg(t.Nick)
                              .arg(t.Rating)
                              .arg(t.Ip)
                              .arg(t.Port));
            }
            return true;
        };
    } else if (op == "TourCount") {
        address = addr.statistics;
        request = ops::tourCount();
        show = showNumber;
    } else if (op == "MessageCount") {
        address = addr.board;
        request = ops::messageCount(SeriesListChannel);
        show = showNumber;
    } else if (op == "MessageList") {
        address = addr.board;
        request = ops::messageList(SeriesListChannel);
        show = [](const QString& r) {
            const auto l = ops::readMessageList(r);
            if (!l) return print("failed"), false;
            for (const MessageEntry& m : *l)
                print(QStringLiteral("%1 %2 %3 %4")
                          .arg(m.first)
                          .arg(m.second)
                          .arg(m.texts[0], m.texts[1]));
            return true;
        };
    } else if (op == "Directory" || op == "ReadPublicAddress") {
        // These two operations send a GET with an otherwise default request. Any non-empty reply
        // counts as success.
        address = op == "Directory" ? addr.directory : addr.publicAddress;
        request.style = BodyStyle::Get;
        show = [](const QString& r) {
            print(r);
            return !r.isEmpty();
        };
    } else {
        std::fputs(kServiceUsage, stderr);
        return 2;
    }

    ServiceClient client;
    int status = 1;
    // With --raw the reply text is printed before anything else. When r.ok is false, the && stops
    // show from being called, so only the transport error is printed and the status is 1.
    client.send(address, request, nullptr, [&](const ServiceReply& r) {
        if (raw) print(QStringLiteral("reply: ") + r.text);
        if (!r.ok) print(QStringLiteral("transport failure: ") + r.error);
        status =
            r.ok && show(op == "Directory" || op == "ReadPublicAddress" ? QString::fromUtf8(r.bytes)
                                                                        : r.text)
                ? 0
                : 1;
        // Quitting here is what lets exec below return.
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
    return status;
}

}  // namespace chess
