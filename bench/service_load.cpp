// A load run of the reference service on 127.0.0.1: many simulated clients at once, each doing
// a mix of the program's requests over its own kept-alive connection, then a check of the end
// state through the service. Not a timed test: it prints requests per second and latency
// percentiles, and exits non-zero when a write it was told was done is missing, when Zars were
// made or lost, or when a nick was given out twice.
//
//   service_load [--clients N] [--ops N] [--store CONNINFO] [--fast-hash] [--seed N]
//
// Without --store the service keeps its data in SQLite; with a PostgreSQL connection string it
// runs on a fresh schema of that database. The service runs with its real limits: the chat
// refuses most posts (one per nick and address every 15 seconds), which is counted apart.
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "online/serviceoperations.h"

using namespace chess;
using Clock = std::chrono::steady_clock;

namespace {

// Defaults used when a flag is absent; main raises --clients and --ops to at least 1, so a
// non-numeric value, which atoi reads as 0, becomes 1.
struct Options {
    int clients = 50;
    int ops = 1000;
    std::string store;
    bool fastHash = false;
    unsigned seed = 1;
};

// The order must match kOpNames and kWeights, which are indexed by Op; OpCount sizes the arrays in
// Tally and is never picked.
enum Op {
    Login,
    SaveGame,
    ChatPost,
    ChatList,
    TableOpen,
    TableList,
    TableClose,
    Transfer,
    CreateAccount,
    OpCount
};
// One name per Op, printed as the row label of the figures table.
const char* kOpNames[] = {"login",      "game save",   "chat post", "chat list",  "table open",
                          "table list", "table close", "transfer",  "new account"};
// Out of 100.
const int kWeights[] = {20, 15, 6, 14, 8, 12, 8, 15, 2};

// Credited to every client at setup; transfers only move Zars between clients, so at the end the
// balances must sum to clients times this.
const int kStartZars = 1000;
const int kNickPool = 100;  // "new account" races for these nicks across all clients

// One per client thread, written only by that thread and merged after all threads have joined, so
// it needs no lock.
struct Tally {
    // One list per Op; each request's latency is appended whether or not it got an answer.
    std::vector<std::vector<long long>> latencyNs = std::vector<std::vector<long long>>(OpCount);
    long long done[OpCount] = {};
    long long refusedAsExpected[OpCount] = {};  // chat limit, balance too small, nick taken
    long long errors[OpCount] = {};             // no answer, or an answer that should not have come
    long long unknownWrites = 0;  // writes without an answer: done or not, nobody knows
};

// What one client knows was acknowledged.
struct ClientState {
    // key is cut to 30 characters and is used for the tournament registration and every table
    // step.
    QString nick, pw, key;
    // gameSent counts every save attempt, answered or not, and gameAcked is the game number of the
    // last acknowledged one, so the stored number must lie between the two.
    int gameAcked = 0, gameSent = 0;
    // Changed only by an acknowledged open or close.
    bool tableOpen = false;
    bool tableUnknown = false;   // the last table step got no answer
    std::map<int, int> sent;     // Zars acknowledged to other clients, by client
    std::map<int, int> unknown;  // Zars sent without an answer, by client
};

// Set by startService and used by stopService and by main's final message.
pid_t servicePid = 0;
std::filesystem::path dataDir;

// Makes a fresh data directory, forks and runs the service on a system-chosen port with its
// standard output on a pipe, and returns the text after the last space of the first line it
// prints. storeArgs is filled for the caller so that credit can run against the same store.
std::string startService(const Options& o, const std::string& schema,
                         std::vector<std::string>& storeArgs) {
    // mkdtemp replaces the XXXXXX in place, so the template has to be a writable array rather than
    // a literal.
    char tmpl[] = "/tmp/chess-service-load-XXXXXX";
    dataDir = mkdtemp(tmpl);
    storeArgs = {"--data", dataDir.string()};
    if (!o.store.empty())
        storeArgs.insert(storeArgs.end(), {"--store", o.store, "--store-schema", schema});
    // Port 0 leaves the choice of port to the system, which is why the address is read back from
    // the service's output; the thread count grows with the clients, 64 for the default 50.
    std::vector<std::string> args = {CHESS_SERVICE_PATH,
                                     "--address",
                                     "127.0.0.1",
                                     "--port",
                                     "0",
                                     "--threads",
                                     std::to_string(o.clients + 14),
                                     "--store-connections",
                                     "16"};
    args.insert(args.end(), storeArgs.begin(), storeArgs.end());
    if (o.fastHash) args.push_back("--fast-hash");
    int pipeFd[2];
    // Without the pipe there is no way to learn the address, so the run stops at once.
    if (pipe(pipeFd) != 0) std::abort();
    servicePid = fork();
    if (servicePid == 0) {
        // In the child, standard output becomes the pipe's write end and standard error goes to
        // service.log in the data directory, which is kept when the run fails.
        dup2(pipeFd[1], 1);
        const std::string log = (dataDir / "service.log").string();
        FILE* f = std::fopen(log.c_str(), "w");
        if (f) dup2(fileno(f), 2);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(CHESS_SERVICE_PATH, argv.data());
        // Reached only if execv fails; _exit leaves without running the parent's exit handlers or
        // flushing stdio buffers copied from it.
        _exit(127);
    }
    // The parent closes its copy of the write end so that fgets sees end of file if the child
    // exits without printing anything.
    close(pipeFd[1]);
    FILE* out = fdopen(pipeFd[0], "r");
    char line[256] = {};
    // No first line means the service died or never started; the data directory is left for its
    // log.
    if (!fgets(line, sizeof line, out)) {
        std::fprintf(stderr, "service_load: the service did not start (see %s/service.log)\n",
                     dataDir.c_str());
        std::exit(1);
    }
    const std::string s = line;
    // For a first line "ready at X\n" the last space is at 8 and the last non-newline character at
    // 9, so substr(9, 1) returns "X" without the line end.
    return s.substr(s.rfind(' ') + 1, s.find_last_not_of("\r\n") - s.rfind(' '));
}

// SIGTERM, then a blocking wait for the service to exit; keepData leaves the directory, its log
// and the SQLite data for inspection.
void stopService(bool keepData) {
    if (servicePid) {
        kill(servicePid, SIGTERM);
        waitpid(servicePid, nullptr, 0);
    }
    if (!keepData) std::filesystem::remove_all(dataDir);
}

// Runs the service binary once more with --credit against the same store, each store argument in
// single quotes; true only when the command exits with status 0.
bool credit(const std::vector<std::string>& storeArgs, const QString& nick, int amount) {
    std::string cmd = std::string(CHESS_SERVICE_PATH);
    for (const auto& a : storeArgs) cmd += " '" + a + "'";
    cmd += " --credit " + nick.toStdString() + " " + std::to_string(amount) + " >/dev/null";
    return std::system(cmd.c_str()) == 0;
}

// One per thread: an httplib client holding a kept-alive connection, with Nagle's delay off and a
// 60 second read timeout.
class Caller {
  public:
    explicit Caller(const std::string& base) : c_(base) {
        c_.set_keep_alive(true);
        c_.set_tcp_nodelay(true);
        c_.set_read_timeout(60, 0);
    }
    // The reply, or nothing on a transport failure; the time taken goes to latencyNs.
    std::optional<QString> post(const char* path, const ServiceRequest& r, long long& latencyNs) {
        // The body is encoded before the clock starts, so latency covers only the round trip.
        const QByteArray body = r.body();
        const auto t0 = Clock::now();
        auto res = c_.Post(path, body.constData(), size_t(body.size()),
                           "application/x-www-form-urlencoded");
        latencyNs = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - t0).count();
        // A transport failure; lastError keeps its kind and how long it took, for setup messages.
        if (!res) {
            lastError = httplib::to_string(res.error()) + " after " +
                        std::to_string(latencyNs / 1000000) + " ms";
            return std::nullopt;
        }
        // A non-200 answer is treated like no answer, so the caller counts a write that got one as
        // unknown.
        if (res->status != 200) {
            lastError = "HTTP " + std::to_string(res->status);
            return std::nullopt;
        }
        return decodeReply(QByteArray::fromStdString(res->body));
    }

    std::string lastError;

  private:
    httplib::Client c_;
};

// Fixed profile fields; only nick, password and email vary, and the email is what later ties a
// pool account to the client that made it.
TZarUser userFor(const QString& nick, const QString& pw, const QString& email) {
    TZarUser u;
    u.Nick = nick;
    u.Pw = pw;
    u.City = "Rome";
    u.Country1 = "Italy";
    u.Country2 = "1-021";
    u.Sex = QLatin1Char('M');
    u.EMail = email;
    u.DateR = "13.12.2026";
    u.R01 = u.R02 = u.R03 = "xxx";
    return u;
}

// Client nicks start with L and pool nicks with N, so "new account" never races with the clients'
// own accounts.
QString nickOf(int client) {
    return QString("L%1").arg(client);
}
QString poolNick(int k) {
    return QString("N%1").arg(k);
}
QString emailOf(int client) {
    return QString("c%1@load.test").arg(client);
}

// Nearest rank with rounding, in milliseconds; nth_element reorders v, which is why callers pass a
// copy. For 10 values and p 0.9 the index is 0.9 * 9 + 0.5 = 8.6, cut to 8; p 1.0 gives index 9,
// the largest.
double percentile(std::vector<long long>& v, double p) {
    if (v.empty()) return 0;
    const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    std::nth_element(v.begin(), v.begin() + long(i), v.end());
    return double(v[i]) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the flag's value and advances i past it, or exits with status 2 when the flag is
        // last.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "service_load: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--clients")
            o.clients = std::max(1, std::atoi(next().c_str()));
        else if (a == "--ops")
            o.ops = std::max(1, std::atoi(next().c_str()));
        else if (a == "--store")
            o.store = next();
        else if (a == "--seed")
            o.seed = unsigned(std::atoi(next().c_str()));
        else if (a == "--fast-hash")
            o.fastHash = true;
        else {
            std::fprintf(stderr,
                         "usage: service_load [--clients N] [--ops N] [--store CONNINFO] "
                         "[--fast-hash] [--seed N]\n");
            return 2;
        }
    }
    // Process id and time make the schema name differ between runs, so every PostgreSQL run starts
    // on an empty schema.
    const std::string schema =
        "load_" + std::to_string(getpid()) + "_" + std::to_string(std::time(nullptr));
    std::vector<std::string> storeArgs;
    const std::string base = startService(o, schema, storeArgs);
    std::printf("service %s, store %s, %d clients x %d operations\n", base.c_str(),
                o.store.empty() ? "SQLite" : ("PostgreSQL schema " + schema).c_str(), o.clients,
                o.ops);

    // Every client has an account, a tournament registration and kStartZars.
    std::vector<ClientState> clients(size_t(o.clients));
    {
        // Setup runs one thread per client at once; each creates its account and its tournament
        // registration, and any failure is counted in the atomic.
        std::vector<std::thread> setup;
        std::atomic<int> failed{0};
        for (int c = 0; c < o.clients; ++c)
            setup.emplace_back([&, c] {
                ClientState& me = clients[size_t(c)];
                me.nick = nickOf(c);
                me.pw = QString("pw%1x").arg(c);
                // For client 7 the text is exactly 30 characters; for client 12 it is 31 and loses
                // its last letter.
                me.key = QString("key%1abcdefghijklmnopqrstuvwxyz").arg(c).left(30);
                Caller http(base);
                long long ns = 0;
                const auto made =
                    http.post("/acc", ops::createUser(userFor(me.nick, me.pw, emailOf(c))), ns);
                TZarTour t;
                t.Nick = me.nick;
                t.Country = "1-021";
                t.City = "Rome";
                t.Email = emailOf(c);
                t.Key = me.key;
                t.Date1 = t.Date2 = "13.12.2026";
                t.Rating = 1500 + c;
                const auto reg = http.post("/stat", ops::tourRegister(t), ns);
                // A create result of 0 means the account was made, as in the CreateAccount step
                // below.
                if (!made || ops::readCreateUser(*made) != 0 || !reg ||
                    !ops::readAcknowledged(*reg)) {
                    ++failed;
                    std::fprintf(stderr, "setup of %s: %s / %s (%s)\n", me.nick.toUtf8().data(),
                                 made ? made->toUtf8().data() : "no reply",
                                 reg ? reg->toUtf8().data() : "no reply", http.lastError.c_str());
                }
            });
        for (auto& t : setup) t.join();
        // Credits run one after another, after every setup thread has joined, each as a separate
        // process writing to the store while the service runs.
        for (int c = 0; c < o.clients; ++c)
            if (!credit(storeArgs, nickOf(c), kStartZars)) ++failed;
        if (failed) {
            std::fprintf(stderr, "service_load: setup failed for %d clients\n", int(failed));
            // Data is kept so the failed setup can be looked into.
            stopService(true);
            return 1;
        }
    }

    std::vector<Tally> tallies(size_t(o.clients));
    std::mutex poolMutex;
    // Every client told that pool nick k was created is recorded under k; written from several
    // threads, hence poolMutex.
    std::map<int, std::vector<int>> poolWinners;  // nick number -> clients told "created"
    // Unanswered pool creations and chat posts may or may not have been stored; the end check uses
    // them to widen the accepted counts.
    std::atomic<int> poolUnknown{0}, chatUnknown{0};
    const auto start = Clock::now();
    {
        std::vector<std::thread> threads;
        for (int c = 0; c < o.clients; ++c)
            threads.emplace_back([&, c] {
                ClientState& me = clients[size_t(c)];
                Tally& tally = tallies[size_t(c)];
                // The seed depends only on --seed and the client number, and the draws per step do
                // not depend on answers, so the same flags give every client the same sequence of
                // operations.
                std::mt19937 rng(o.seed * 7919u + unsigned(c));
                Caller http(base);
                for (int n = 0; n < o.ops; ++n) {
                    // Weighted choice over the table out of 100: a draw of 37 passes login (37 -
                    // 20 = 17) and game save (17 - 15 = 2) and stops at chat post, since 2 < 6.
                    // The weights sum to 100, so op never reaches OpCount.
                    int pick = int(rng() % 100), op = 0;
                    while (pick >= kWeights[op]) pick -= kWeights[op++];
                    long long ns = 0;
                    std::optional<QString> r;
                    // ok means answered and accepted, expectedNo means answered and refused for a
                    // known reason; anything else is an error.
                    bool ok = false, expectedNo = false;
                    switch (Op(op)) {
                        case Login:
                            r = http.post("/acc", ops::readUser(me.nick, me.pw), ns);
                            ok = r && ops::readReadUser(*r, me.nick, me.pw).has_value();
                            break;
                        case SaveGame: {
                            TZarGame g;
                            // The game number rises with every attempt, so each save sends a
                            // higher number than any before it.
                            g.Kon = ++me.gameSent;
                            g.Rating = 1.0 + 0.001 * g.Kon;
                            r = http.post("/acc", ops::saveGame(me.nick, me.pw, g), ns);
                            ok = r && ops::readStored(*r);
                            if (ok) me.gameAcked = g.Kon;
                            break;
                        }
                        case ChatPost:
                            r = http.post(
                                "/board",
                                ops::messagePost(ChatChannel, me.nick, "Rome", "1-021", n, "M",
                                                 "load_test_message", "12:00:00_13.12.2026_Chess"),
                                ns);
                            ok = r && ops::readLastNumber(*r).has_value();
                            expectedNo = r && !ok;  // the flood limit
                            // An unanswered post may or may not be in the chat.
                            if (!r) ++chatUnknown;
                            break;
                        case ChatList:
                            r = http.post("/board", ops::messageList(ChatChannel), ns);
                            ok = r && ops::readMessageList(*r).has_value();
                            break;
                        case TableOpen: {
                            TZarTable t;
                            t.Nick = me.nick;
                            t.Rating = 1500 + c;
                            t.Ip = "127.0.0.1";
                            t.Port = 4400 + c;
                            t.Key = me.key;
                            r = http.post("/stat", ops::tableOpen(t), ns);
                            ok = r && ops::readAcknowledged(*r);
                            if (ok) me.tableOpen = true;
                            // Reset by every table step, so it tells only whether the latest step
                            // went unanswered.
                            me.tableUnknown = !r;
                            break;
                        }
                        case TableList:
                            r = http.post("/stat", ops::tableList(), ns);
                            ok = r && ops::readTableList(*r).has_value();
                            break;
                        case TableClose:
                            r = http.post("/stat", ops::tableClose(me.nick, me.key), ns);
                            ok = r && ops::readAcknowledged(*r);
                            // Closing a table that is not open is refused.
                            expectedNo = r && !ok && !me.tableOpen;
                            if (ok) me.tableOpen = false;
                            me.tableUnknown = !r;
                            break;
                        case Transfer: {
                            // The offset runs from 1 to clients - 1, so with more than one client
                            // the payee is never the payer: with 50 clients, client 49 and a draw
                            // of 0 pay client 0.
                            const int to =
                                (c + 1 + int(rng() % unsigned(std::max(1, o.clients - 1)))) %
                                o.clients;
                            if (to == c) {  // a single client has nobody to pay
                                ok = true;
                                break;
                            }
                            // From 1 to 60 Zars.
                            const int amount = 1 + int(rng() % 60);
                            r = http.post("/acc", ops::saveZars(nickOf(to), amount, me.nick, me.pw),
                                          ns);
                            ok = r && ops::readStored(*r);
                            // Acknowledged amounts fix the expected balances; unanswered ones only
                            // widen the accepted range at the end.
                            if (ok) me.sent[to] += amount;
                            if (!r) me.unknown[to] += amount;
                            expectedNo = r && !ok;  // the balance did not cover it
                            break;
                        }
                        case CreateAccount: {
                            const int k = int(rng() % kNickPool);
                            r = http.post("/acc",
                                          ops::createUser(userFor(poolNick(k), me.pw, emailOf(c))),
                                          ns);
                            // No answer becomes 2, which is neither created nor taken, so it
                            // counts as an error.
                            const int result = r ? ops::readCreateUser(*r) : 2;
                            if (!r) ++poolUnknown;
                            ok = result == 0;
                            expectedNo = result == 1;  // somebody has the nick
                            if (ok) {
                                std::lock_guard lock(poolMutex);
                                poolWinners[k].push_back(c);
                            }
                            break;
                        }
                        case OpCount:
                            break;
                    }
                    // Latency is recorded for every step, answered or not.
                    tally.latencyNs[size_t(op)].push_back(ns);
                    // Login, chat list and table list only read, so their missing answers leave no
                    // unknown write.
                    if (!r && op != ChatList && op != TableList && op != Login)
                        ++tally.unknownWrites;
                    if (ok)
                        ++tally.done[op];
                    else if (expectedNo)
                        ++tally.refusedAsExpected[op];
                    else
                        ++tally.errors[op];
                }
            });
        for (auto& t : threads) t.join();
    }
    // Covers only the load phase, not the setup or the end check.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    // Figures.
    Tally all;
    long long requests = 0, errors = 0;
    for (const Tally& t : tallies)
        for (int op = 0; op < OpCount; ++op) {
            all.latencyNs[size_t(op)].insert(all.latencyNs[size_t(op)].end(),
                                             t.latencyNs[size_t(op)].begin(),
                                             t.latencyNs[size_t(op)].end());
            all.done[op] += t.done[op];
            all.refusedAsExpected[op] += t.refusedAsExpected[op];
            all.errors[op] += t.errors[op];
            // Requests are counted from the latency entries, one for each step.
            requests += long(t.latencyNs[size_t(op)].size());
            errors += t.errors[op];
        }
    // All latencies together, for the "all" row.
    std::vector<long long> every;
    for (const auto& v : all.latencyNs) every.insert(every.end(), v.begin(), v.end());
    long long unknownWrites = 0;
    for (const Tally& t : tallies) unknownWrites += t.unknownWrites;
    std::printf("%lld requests in %.1f s: %.0f requests/s; %lld writes got no answer\n", requests,
                seconds, double(requests) / seconds, unknownWrites);
    std::printf("%-12s %7s %7s %7s %7s %8s %8s %8s %8s\n", "operation", "count", "done", "refused",
                "errors", "p50 ms", "p90 ms", "p99 ms", "max ms");
    // v is taken by value because percentile reorders it.
    auto row = [&](const char* name, std::vector<long long> v, long long done, long long refused,
                   long long err) {
        const size_t count = v.size();
        const double p50 = percentile(v, 0.5), p90 = percentile(v, 0.9), p99 = percentile(v, 0.99),
                     mx = percentile(v, 1.0);
        std::printf("%-12s %7zu %7lld %7lld %7lld %8.2f %8.2f %8.2f %8.2f\n", name, count, done,
                    refused, err, p50, p90, p99, mx);
    };
    for (int op = 0; op < OpCount; ++op)
        row(kOpNames[op], all.latencyNs[size_t(op)], all.done[op], all.refusedAsExpected[op],
            all.errors[op]);
    long long doneAll = 0, refusedAll = 0;
    for (int op = 0; op < OpCount; ++op) {
        doneAll += all.done[op];
        refusedAll += all.refusedAsExpected[op];
    }
    row("all", every, doneAll, refusedAll, errors);

    // The end state, read back through the service.
    int faults = 0;
    // Every fault is counted, but only the first 20 are printed.
    auto fault = [&](const std::string& what) {
        if (++faults <= 20) std::printf("FAULT: %s\n", what.c_str());
    };
    // The end check runs on one connection, one request after another, after every client has
    // finished.
    Caller http(base);
    long long ns = 0;
    // A transfer without an answer may or may not have happened: it widens the range.
    std::vector<long long> expected(size_t(o.clients), kStartZars);
    // Expected balance is the starting Zars less acknowledged payments out plus acknowledged
    // payments in; maybeOut and maybeIn add the unanswered ones.
    std::vector<long long> maybeOut(size_t(o.clients), 0), maybeIn(size_t(o.clients), 0);
    for (int c = 0; c < o.clients; ++c) {
        for (const auto& [to, amount] : clients[size_t(c)].sent) {
            expected[size_t(c)] -= amount;
            expected[size_t(to)] += amount;
        }
        for (const auto& [to, amount] : clients[size_t(c)].unknown) {
            maybeOut[size_t(c)] += amount;
            maybeIn[size_t(to)] += amount;
        }
    }
    long long sum = 0;
    for (int c = 0; c < o.clients; ++c) {
        const ClientState& me = clients[size_t(c)];
        const auto z = http.post("/acc", ops::readZars(me.nick), ns);
        const auto zars = z ? ops::readReadZars(*z) : std::nullopt;
        if (!zars) {
            fault("no balance for " + me.nick.toStdString());
            continue;
        }
        sum += *zars;
        // For example, an expected 950 with 30 unanswered out and 20 unanswered in accepts any
        // balance from 920 to 970.
        if (*zars < expected[size_t(c)] - maybeOut[size_t(c)] ||
            *zars > expected[size_t(c)] + maybeIn[size_t(c)])
            fault(me.nick.toStdString() + " holds " + std::to_string(*zars) + ", acknowledged " +
                  std::to_string(expected[size_t(c)]));
        const auto g = http.post("/acc", ops::readNewGame(me.nick, me.pw), ns);
        const auto game = g ? ops::readReadNewGame(*g) : std::nullopt;
        // The stored game number must be at least the last acknowledged one and at most the last
        // one sent.
        if (!game || game->Kon < me.gameAcked || game->Kon > me.gameSent)
            fault(me.nick.toStdString() + " game count " +
                  (game ? std::to_string(game->Kon) : "?") + ", acknowledged " +
                  std::to_string(me.gameAcked));
        // The table is open exactly when the last acknowledged step left it open.
        const auto closed = http.post("/stat", ops::tableClose(me.nick, me.key), ns);
        if (!closed || (!me.tableUnknown && ops::readAcknowledged(*closed) != me.tableOpen))
            fault(me.nick.toStdString() + " table state differs from the acknowledged one");
    }
    // Any other total means Zars were made or lost.
    if (sum != (long long)o.clients * kStartZars)
        fault("balances sum to " + std::to_string(sum) + ", credited " +
              std::to_string((long long)o.clients * kStartZars));
    // Counts acknowledged creations; more than one for a nick is a fault.
    int created = 0;
    for (const auto& [k, winners] : poolWinners) {
        created += int(winners.size());
        if (winners.size() > 1)
            fault(poolNick(k).toStdString() + " was created " + std::to_string(winners.size()) +
                  " times");
        // The account belongs to the client that was told it was created.
        const auto u =
            http.post("/acc", ops::readUser(poolNick(k), clients[size_t(winners[0])].pw), ns);
        const auto user = u ? ops::readReadUser(*u, poolNick(k), "x") : std::nullopt;
        if (!user || user->EMail != emailOf(winners[0]))
            fault(poolNick(k).toStdString() + " is not the acknowledged client's account");
    }
    const auto count = http.post("/acc", ops::readUserCount(), ns);
    const auto accounts = count ? ops::readLastNumber(*count) : std::nullopt;
    // Every client account plus each acknowledged pool account, with up to poolUnknown more for
    // unanswered attempts.
    if (!accounts || *accounts < o.clients + created ||
        *accounts > o.clients + created + poolUnknown)
        fault("account count " + (accounts ? std::to_string(*accounts) : "?") + ", expected " +
              std::to_string(o.clients + created));
    const auto chats = http.post("/board", ops::messageCount(ChatChannel), ns);
    const auto chatCount = chats ? ops::readLastNumber(*chats) : std::nullopt;
    // At least the acknowledged posts, at most that plus the unanswered ones.
    if (!chatCount || *chatCount < all.done[ChatPost] ||
        *chatCount > all.done[ChatPost] + chatUnknown)
        fault("chat holds " + (chatCount ? std::to_string(*chatCount) : "?") +
              " messages, acknowledged " + std::to_string(all.done[ChatPost]));

    // -1 is printed when the account count could not be read.
    std::printf("end state: %d accounts (%d new, none twice), balances sum to %lld, %s\n",
                accounts.value_or(-1), created, sum,
                faults ? "FAULTS FOUND" : "every acknowledged write stored");
    // Data is kept whenever the run fails, and its place is printed.
    stopService(faults != 0 || errors != 0);
    if (faults || errors) {
        std::printf("%d faults, %lld errors; service data kept in %s\n", faults, errors,
                    dataDir.c_str());
        return 1;
    }
    return 0;
}
