// Requests per second of the reference service on 127.0.0.1: a login (ReadUser with the
// password, as every account request carries it) and a game-record save (SaveGame). The
// service runs as its own process with the real password hashing; one client connection per
// benchmark thread keeps the connection alive, as the program's client does.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

pid_t servicePid = 0;
int servicePort = 0;
std::filesystem::path dataDir;

void startService() {
    if (servicePid) return;
    char tmpl[] = "/tmp/chess-service-bench-XXXXXX";
    dataDir = mkdtemp(tmpl);
    int pipeFd[2];
    if (pipe(pipeFd) != 0) std::abort();
    servicePid = fork();
    if (servicePid == 0) {
        dup2(pipeFd[1], 1);
        const int devnull = open("/dev/null", 1);
        dup2(devnull, 2);  // one log line per request would dominate the run
        execl(CHESS_SERVICE_PATH, CHESS_SERVICE_PATH, "--address", "127.0.0.1", "--port", "0",
              "--data", dataDir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFd[1]);
    FILE* out = fdopen(pipeFd[0], "r");
    char line[256] = {};
    if (!fgets(line, sizeof line, out)) std::abort();
    const std::string s = line;
    servicePort = std::stoi(s.substr(s.rfind(':') + 1));
    httplib::Client c("127.0.0.1", servicePort);
    c.Post("/acc",
           "nick=Bench&pw=pass12&city=Rome&country1=Italy&country2=1-021&sex=M&email=b@b.it&"
           "dater=01.01.2026&R01=xxx&R02=xxx&R03=xxx&R04=0&R05=0&R06=0",
           "application/x-www-form-urlencoded");
}

void stopService() {
    if (!servicePid) return;
    kill(servicePid, SIGTERM);
    waitpid(servicePid, nullptr, 0);
    std::filesystem::remove_all(dataDir);
}

void post(benchmark::State& state, const std::string& body) {
    httplib::Client c("127.0.0.1", servicePort);
    c.set_keep_alive(true);
    c.set_tcp_nodelay(true);
    for (auto _ : state) {
        const auto res = c.Post("/acc", body, "application/x-www-form-urlencoded");
        if (!res || res->status != 200) {
            state.SkipWithError("request failed");
            break;
        }
        benchmark::DoNotOptimize(res->body);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Login(benchmark::State& state) {
    post(state, "nick=Bench&pw=pass12&label0=0");
}

void BM_SaveGame(benchmark::State& state) {
    post(state,
         "nick=Bench&pw=pass12&rorezrating=1.001&rorezbest=0&rorezkon=1&rorezwin=1&rorezwon=0&"
         "roreznih=0&rorezsco=1&rorezkonl=1&rorezwinl=1&rorezwonl=0&roreznihl=0&rorezscol=1&"
         "rorezR1=0&rorezR2=#");
}

BENCHMARK(BM_Login)->UseRealTime()->Threads(1)->Threads(4)->MinTime(2.0);
BENCHMARK(BM_SaveGame)->UseRealTime()->Threads(1)->Threads(4)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    startService();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    stopService();
    return 0;
}
