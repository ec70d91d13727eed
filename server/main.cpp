// chess-service: the reference online service of the chess program.
//   chess-service --address A --port P --data DIR [--cert F --key F] [--public-url URL]
//                 [--store CONNINFO [--store-schema NAME]] [--chat-interval S]
//                 [--trusted-proxy ADDR[,ADDR...]] [--threads N]
//   chess-service --print-addresses [--address A --port P]
// Port 0 picks a free port; the first line on standard output names the address served.
// Without --store the data lives in DIR/service.sqlite; with a PostgreSQL connection string
// several copies of the service can serve one database.
#include <httplib.h>
#include <netinet/in.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "server/passwords.h"
#include "server/pgstorage.h"
#include "server/servicecore.h"
#include "server/sqlitestorage.h"

using namespace chess::service;

namespace {

const char* kUsage =
    "usage: chess-service --address A --port P --data DIR [--cert FILE --key FILE]\n"
    "                     [--public-url URL] [--fast-hash]\n"
    "                     [--store CONNINFO [--store-schema NAME] [--store-connections N]]\n"
    "                     [--chat-interval SECONDS] [--trusted-proxy ADDR[,ADDR...]]\n"
    "                     [--threads N]\n"
    "       chess-service --print-addresses [--address A --port P] [--public-url URL]\n"
    "       chess-service --data DIR [--store ...] --credit NICK AMOUNT   (a payment)\n"
    "  --store: a PostgreSQL connection string (postgresql://user@host:port/db or\n"
    "           \"host=... port=... dbname=...\"); without it DIR/service.sqlite is used.\n"
    "  --trusted-proxy: X-Forwarded-For is read only from these peers (the reverse proxy).\n";

// A whole number within [low, high], or nothing.
std::optional<int> boundedNumber(const std::string& text, int low, int high) {
    try {
        size_t used = 0;
        const int v = std::stoi(text, &used);
        if (used != text.size() || v < low || v > high) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ','))
        if (!item.empty()) out.push_back(item);
    return out;
}

std::string now() {
    const std::time_t t = std::time(nullptr);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&t));
    return buf;
}

void printAddresses(const std::string& base) {
    std::cout << "account " << base << ServicePaths::Account << "\n"
              << "statistics " << base << ServicePaths::Statistics << "\n"
              << "board " << base << ServicePaths::Board << "\n"
              << "avatar " << base << ServicePaths::Avatar << "\n"
              << "upload " << base << ServicePaths::Upload << "\n"
              << "public-address " << base << ServicePaths::PublicAddress << "\n";
}

// The HTTP library listens with a queue of five waiting connections, and when many clients
// connect at once (a club's evening, a load run) the kernel turns the rest away. Listening
// again on the same socket only lengthens the queue.
void widenListenQueue(int port) {
    for (int fd = 3; fd < 4096; ++fd) {
        int accepting = 0;
        socklen_t size = sizeof accepting;
        if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &accepting, &size) != 0 || !accepting)
            continue;
        sockaddr_storage address{};
        socklen_t addressSize = sizeof address;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &addressSize) != 0) continue;
        int bound = -1;
        if (address.ss_family == AF_INET)
            bound = ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
        else if (address.ss_family == AF_INET6)
            bound = ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
        if (bound == port) ::listen(fd, SOMAXCONN);
    }
}

void answer(httplib::Response& res, const std::string& body) {
    res.set_content(body, "text/html; charset=windows-1251");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);  // text codecs need no event loop, only the library
    std::map<std::string, std::string> opt;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--print-addresses" || a == "--fast-hash") {
            opt[a] = "1";
        } else if (a == "--credit" && i + 2 < argc) {
            opt["--credit"] = argv[++i];
            opt["--amount"] = argv[++i];
        } else if (a.rfind("--", 0) == 0 && i + 1 < argc) {
            opt[a] = argv[++i];
        } else {
            std::cerr << kUsage;
            return 2;
        }
    }
    const std::string address = opt.count("--address") ? opt["--address"] : "127.0.0.1";
    int port = 8080;
    try {
        if (opt.count("--port")) port = std::stoi(opt["--port"]);
    } catch (...) {
        port = -1;
    }
    if (port < 0 || port > 65535) {
        std::cerr << "chess-service: bad port\n" << kUsage;
        return 2;
    }
    const bool tls = opt.count("--cert") || opt.count("--key");
    auto baseFor = [&](int p) {
        if (opt.count("--public-url")) {
            std::string u = opt["--public-url"];
            while (!u.empty() && u.back() == '/') u.pop_back();
            return u;
        }
        return std::string(tls ? "https://" : "http://") + address + ":" + std::to_string(p);
    };
    if (opt.count("--print-addresses")) {
        printAddresses(baseFor(port));
        return 0;
    }
    if (!opt.count("--data") || (tls && (!opt.count("--cert") || !opt.count("--key")))) {
        std::cerr << kUsage;
        return 2;
    }
    const std::filesystem::path data = opt["--data"];
    std::error_code ec;
    std::filesystem::create_directories(data, ec);

    // SIGTERM and SIGINT are taken by one thread that stops the server; the others never see
    // them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    ServiceConfig config;
    config.dataDir = data;
    if (opt.count("--chat-interval")) {
        const auto v = boundedNumber(opt["--chat-interval"], 0, 24 * 3600);
        if (!v) {
            std::cerr << "chess-service: bad --chat-interval\n" << kUsage;
            return 2;
        }
        config.chatIntervalSeconds = *v;
    }
    int threads = 32;
    if (opt.count("--threads")) {
        const auto v = boundedNumber(opt["--threads"], 1, 1024);
        if (!v) {
            std::cerr << "chess-service: bad --threads\n" << kUsage;
            return 2;
        }
        threads = *v;
    }
    int connections = 8;
    if (opt.count("--store-connections")) {
        const auto v = boundedNumber(opt["--store-connections"], 1, 256);
        if (!v) {
            std::cerr << "chess-service: bad --store-connections\n" << kUsage;
            return 2;
        }
        connections = *v;
    }
    const std::vector<std::string> trustedProxies = splitList(opt["--trusted-proxy"]);
    // The caller's address: the peer, or behind a trusted reverse proxy what it forwarded.
    auto caller = [&trustedProxies](const httplib::Request& req) {
        if (trustedProxies.empty()) return req.remote_addr;
        return callerAddress(req.remote_addr, req.get_header_value("X-Forwarded-For"),
                             trustedProxies);
    };

    std::unique_ptr<Storage> storage;
    try {
        if (opt.count("--store")) {
            if (!PgStorage::isConnectionString(opt["--store"])) {
                std::cerr << "chess-service: --store takes a PostgreSQL connection string\n";
                return 2;
            }
            storage =
                std::make_unique<PgStorage>(opt["--store"], opt["--store-schema"], connections);
        } else {
            storage = std::make_unique<SqliteStorage>((data / "service.sqlite").string());
        }
    } catch (const std::exception& e) {
        std::cerr << "chess-service: " << e.what() << "\n";
        return 1;
    }
    if (opt.count("--credit")) {
        int amount = 0;
        try {
            amount = std::stoi(opt["--amount"]);
        } catch (...) {
        }
        const bool done = storage->creditZars(opt["--credit"], amount);
        std::cout << (done ? "credited\n" : "no such account or bad amount\n");
        return done ? 0 : 1;
    }
    Passwords passwords(opt.count("--fast-hash") > 0);

    std::unique_ptr<httplib::Server> server;
    if (tls) {
        auto ssl =
            std::make_unique<httplib::SSLServer>(opt["--cert"].c_str(), opt["--key"].c_str());
        if (!ssl->is_valid()) {
            std::cerr << "chess-service: cannot use the certificate or key\n";
            return 1;
        }
        server = std::move(ssl);
    } else {
        server = std::make_unique<httplib::Server>();
    }
    // Each kept-alive connection holds a worker while it lasts: enough of them that clients
    // do not queue behind each other.
    server->new_task_queue = [threads] { return new httplib::ThreadPool(size_t(threads)); };
    server->set_payload_max_length(MaxAvatarBytes + 64 * 1024);
    // Headers and body go out in separate writes: without this each reply waits for a delayed
    // acknowledgement.
    server->set_tcp_nodelay(true);
    // An idle kept-alive connection holds a worker, and a stop waits for it: keep that short.
    server->set_keep_alive_timeout(2);
    server->set_read_timeout(10, 0);
    server->set_write_timeout(10, 0);
    server->set_logger([&caller](const httplib::Request& req, const httplib::Response& res) {
        // One line per request; bodies (passwords) are never logged.
        std::fprintf(stderr, "%s %s %s %s %d %zu\n", now().c_str(), caller(req).c_str(),
                     req.method.c_str(), req.path.c_str(), res.status, res.body.size());
    });

    int boundPort = port;
    if (port == 0) {
        boundPort = server->bind_to_any_port(address.c_str());
    } else if (!server->bind_to_port(address.c_str(), port)) {
        boundPort = -1;
    }
    if (boundPort <= 0) {
        std::cerr << "chess-service: cannot listen on " << address << ":" << port << "\n";
        return 1;
    }
    widenListenQueue(boundPort);
    config.publicBase = baseFor(boundPort);
    ServiceCore core(*storage, passwords, config);

    server->Get("/", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(core.directory(), "text/plain; charset=utf-8");
    });
    server->Post(ServicePaths::Account, [&](const httplib::Request& req, httplib::Response& res) {
        answer(res, core.account(req.body, caller(req)));
    });
    server->Post(ServicePaths::Statistics,
                 [&](const httplib::Request& req, httplib::Response& res) {
                     answer(res, core.statistics(req.body));
                 });
    server->Post(ServicePaths::Board, [&](const httplib::Request& req, httplib::Response& res) {
        answer(res, core.board(req.body, caller(req)));
    });
    server->Get(R"(/ava/(.+)\.jpg)", [&](const httplib::Request& req, httplib::Response& res) {
        const auto picture = core.avatar(req.matches[1].str());
        if (!picture) {
            res.status = 404;
            return;
        }
        res.set_content(*picture, "image/jpeg");
    });
    server->Post(ServicePaths::Upload, [&](const httplib::Request& req, httplib::Response& res) {
        if (!req.has_file("file")) {
            res.set_content("Error: no file", "text/plain");
            return;
        }
        const auto& file = req.get_file_value("file");
        std::string nick = req.has_file("nick") ? req.get_file_value("nick").content : "";
        if (nick.empty() && file.filename.size() > 4 &&
            file.filename.compare(file.filename.size() - 4, 4, ".jpg") == 0)
            nick = file.filename.substr(0, file.filename.size() - 4);
        const std::string pw = req.has_file("pw") ? req.get_file_value("pw").content : "";
        res.set_content(core.uploadAvatar(nick, pw, file.content, caller(req)), "text/plain");
    });
    // The help page a deployment writes as DIR/help.html, else a short one of our own.
    server->Get("/help", [&](const httplib::Request&, httplib::Response& res) {
        std::ifstream in(data / "help.html", std::ios::binary);
        std::ostringstream page;
        if (in)
            page << in.rdbuf();
        else
            page << "<html><head><meta charset=\"utf-8\"><title>Chess</title></head><body>"
                    "<h1>Chess</h1><p>Play against the computer, a UCI engine or a friend over "
                    "the network. The account window keeps your online rating; the statistics "
                    "window shows how the world plays.</p></body></html>";
        res.set_content(page.str(), "text/html; charset=utf-8");
    });
    server->Get(ServicePaths::PublicAddress,
                [&](const httplib::Request& req, httplib::Response& res) {
                    res.set_content(caller(req), "text/plain; charset=utf-8");
                });

    std::thread stopper([&] {
        int sig = 0;
        sigwait(&stopSignals, &sig);
        std::fprintf(stderr, "%s stopping on signal %d\n", now().c_str(), sig);
        server->stop();
    });

    std::cout << "chess-service listening on " << baseFor(boundPort) << std::endl;
    const bool ok = server->listen_after_bind();
    // The server stopped by itself (not by a signal): let the stopper go too.
    if (stopper.joinable()) {
        pthread_kill(stopper.native_handle(), SIGTERM);
        stopper.join();
    }
    std::fprintf(stderr, "%s stopped\n", now().c_str());
    return ok ? 0 : 1;
}
