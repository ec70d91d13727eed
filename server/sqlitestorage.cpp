/*
 * Keeps the service's accounts, statistics, tournament, open tables, messages, chat turns, login
 * failures and avatars in one SQLite database. The constructor opens the file and applies the
 * schema, and each method after it locks mutex_, runs one or more Statement objects and maps their
 * columns by position into the row types. Multi-step writes (zar transfers, chat turns) run inside
 * BEGIN IMMEDIATE and roll back on any failed step. Chat turns and failures share one key scheme:
 * "n:" plus the nick and "a:" plus the address, and an empty address is never stored.
 */
#include "server/sqlitestorage.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>
#include <variant>

namespace chess::service {

namespace {

// Bytes bound as a blob rather than as text.
struct Blob {
    // Wrapping the bytes in their own type lets the Value variant pick sqlite3_bind_blob instead
    // of sqlite3_bind_text for them.
    std::string bytes;
};
using Value = std::variant<int, long long, double, std::string, Blob>;

// One prepared statement, its values bound by position, finalized on every path.
class Statement {
  public:
    // Prepares sql and binds values in order to parameters 1, 2, 3 and so on. The first failed
    // prepare or bind leaves ok_ false and stops binding, and step() then reports SQLITE_ERROR
    // without running anything.
    Statement(sqlite3* db, const char* sql, std::initializer_list<Value> values) {
        ok_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) == SQLITE_OK;
        int i = 1;
        for (const Value& v : values) {
            if (!ok_) break;
            int rc = SQLITE_OK;
            // Each alternative has its own binder. A std::string is the only alternative left when
            // the other four checks fail.
            if (const int* n = std::get_if<int>(&v))
                rc = sqlite3_bind_int(stmt_, i, *n);
            else if (const long long* w = std::get_if<long long>(&v))
                rc = sqlite3_bind_int64(stmt_, i, *w);
            else if (const Blob* b = std::get_if<Blob>(&v))
                rc = sqlite3_bind_blob(stmt_, i, b->bytes.data(), int(b->bytes.size()),
                                       SQLITE_TRANSIENT);
            else if (const double* d = std::get_if<double>(&v))
                rc = sqlite3_bind_double(stmt_, i, *d);
            else {
                // Reached only when the other four alternatives did not match, so std::get cannot
                // throw here.
                const std::string& s = std::get<std::string>(v);
                // SQLITE_TRANSIENT makes SQLite copy the bytes. This is needed because the values
                // are often temporaries, such as joinInfo's result, that end before step() runs.
                rc = sqlite3_bind_text(stmt_, i, s.data(), int(s.size()), SQLITE_TRANSIENT);
            }
            // Only the latest bind result is kept; a failure ends the loop on its next pass.
            ok_ = rc == SQLITE_OK;
            ++i;
        }
    }
    // Runs on every path, including a failed prepare that left stmt_ null, which sqlite3_finalize
    // accepts.
    ~Statement() { sqlite3_finalize(stmt_); }
    // Copying is forbidden so that one handle is never finalized twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step() { return ok_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
    // For statements that return no rows. A SELECT that yields a row gives SQLITE_ROW and so
    // counts as false.
    bool run() { return step() == SQLITE_DONE; }
    int integer(int col) { return sqlite3_column_int(stmt_, col); }
    long long integer64(int col) { return sqlite3_column_int64(stmt_, col); }
    double real(int col) { return sqlite3_column_double(stmt_, col); }
    // The length comes from sqlite3_column_bytes, so embedded zero bytes are kept. A null pointer
    // (a NULL column or a zero-length blob) gives an empty string.
    std::string blob(int col) {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, col));
        return p ? std::string(p, size_t(sqlite3_column_bytes(stmt_, col))) : std::string();
    }
    // Uses the reported byte count rather than strlen, so the text is returned exactly as stored.
    // NULL reads as empty.
    std::string text(int col) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
        return p ? std::string(p, size_t(sqlite3_column_bytes(stmt_, col))) : std::string();
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    // False until the prepare and every bind succeed.
    bool ok_ = false;
};

// Runs on every open. IF NOT EXISTS and INSERT OR IGNORE make it repeatable without touching
// existing data. stats holds a single row, id 1, whose counters are twelve space-separated
// numbers. The CHECK on zars makes any update that would make a balance negative fail.
const char* kSchema = R"(
PRAGMA journal_mode=WAL;
PRAGMA synchronous=NORMAL;
PRAGMA foreign_keys=ON;
CREATE TABLE IF NOT EXISTS accounts (
  nick TEXT PRIMARY KEY, pwhash TEXT NOT NULL, city TEXT, country1 TEXT, country2 TEXT,
  sex TEXT, email TEXT, dater TEXT, r01 TEXT, r02 TEXT, r03 TEXT,
  zars INTEGER NOT NULL DEFAULT 0 CHECK (zars >= 0), r05 INTEGER, r06 INTEGER,
  info TEXT NOT NULL DEFAULT '',
  rating REAL NOT NULL DEFAULT 0, best INTEGER DEFAULT 0, kon INTEGER DEFAULT 0,
  win INTEGER DEFAULT 0, won INTEGER DEFAULT 0, nih INTEGER DEFAULT 0, sco INTEGER DEFAULT 0,
  konl INTEGER DEFAULT 0, winl INTEGER DEFAULT 0, wonl INTEGER DEFAULT 0, nihl INTEGER DEFAULT 0,
  scol INTEGER DEFAULT 0, gr1 INTEGER DEFAULT 0, gr2 TEXT DEFAULT '#', sessions INTEGER DEFAULT 0);
CREATE TABLE IF NOT EXISTS stats (id INTEGER PRIMARY KEY CHECK (id = 1),
  starts INTEGER, unique_starts INTEGER, likes INTEGER, last_like TEXT, counters TEXT);
INSERT OR IGNORE INTO stats VALUES (1, 0, 0, 0, '', '0 0 0 0 0 0 0 0 0 0 0 0');
CREATE TABLE IF NOT EXISTS tour (id INTEGER PRIMARY KEY AUTOINCREMENT, nick TEXT UNIQUE NOT NULL,
  country TEXT, city TEXT, sex TEXT, email TEXT, keyx TEXT, date1 TEXT, rating REAL,
  sessions INTEGER, date2 TEXT, r13 INTEGER, r14 INTEGER, r15 TEXT);
CREATE TABLE IF NOT EXISTS tables_open (nick TEXT PRIMARY KEY, rating REAL, ip TEXT,
  port INTEGER, keyx TEXT, r1 INTEGER, r2 INTEGER, r3 TEXT, opened INTEGER);
CREATE TABLE IF NOT EXISTS messages (id INTEGER PRIMARY KEY AUTOINCREMENT, nick TEXT, city TEXT,
  country TEXT, score INTEGER, r7 TEXT, r8 TEXT, r9 TEXT, r10 TEXT,
  channel INTEGER NOT NULL DEFAULT 27);
CREATE TABLE IF NOT EXISTS chat_turns (who TEXT PRIMARY KEY, last_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS avatars (nick TEXT PRIMARY KEY, jpeg BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS failures (who TEXT PRIMARY KEY, since_ms INTEGER NOT NULL,
  count INTEGER NOT NULL);
)";

// The profile is kept as one text, its fields joined by a byte that no field holds.
std::string joinInfo(const std::array<std::string, 14>& info) {
    // Fourteen fields give thirteen separators. For example, all-empty fields become thirteen 0x1f
    // bytes and nothing else.
    std::string out;
    for (size_t i = 0; i < info.size(); ++i) {
        if (i) out += '\x1f';
        out += info[i];
    }
    return out;
}
// Reverses joinInfo. "a\x1fb" gives "a" and "b" in the first two fields and empty strings in the
// other twelve. Empty text gives fourteen empty fields.
std::array<std::string, 14> splitInfo(const std::string& s) {
    std::array<std::string, 14> out;
    size_t field = 0;
    for (char c : s) {
        if (c == '\x1f') {
            // A fourteenth separator would point past the array, so everything from it on is
            // dropped.
            if (++field >= out.size()) break;
        } else {
            out[field] += c;
        }
    }
    return out;
}

// The order here fixes the column indices readAccount uses (0 to 29). Both must change together.
const char* kAccountColumns =
    "nick, pwhash, city, country1, country2, sex, email, dater, r01, r02, r03, zars, r05, r06, "
    "info, rating, best, kon, win, won, nih, sco, konl, winl, wonl, nihl, scol, gr1, gr2, sessions";

// Indices follow kAccountColumns. The gr1 and gr2 columns land in game.r1 and game.r2. NULL
// integer columns such as r05 and r06 read as 0, and NULL text reads as empty.
AccountRow readAccount(Statement& s) {
    AccountRow a;
    a.nick = s.text(0);
    a.passwordHash = s.text(1);
    a.city = s.text(2);
    a.country1 = s.text(3);
    a.country2 = s.text(4);
    a.sex = s.text(5);
    a.email = s.text(6);
    a.dater = s.text(7);
    a.r01 = s.text(8);
    a.r02 = s.text(9);
    a.r03 = s.text(10);
    a.zars = s.integer(11);
    a.r05 = s.integer(12);
    a.r06 = s.integer(13);
    // The single stored text is split back into the fourteen profile fields.
    a.info = splitInfo(s.text(14));
    GameRow& g = a.game;
    g.rating = s.real(15);
    g.best = s.integer(16);
    g.kon = s.integer(17);
    g.win = s.integer(18);
    g.won = s.integer(19);
    g.nih = s.integer(20);
    g.sco = s.integer(21);
    g.konl = s.integer(22);
    g.winl = s.integer(23);
    g.wonl = s.integer(24);
    g.nihl = s.integer(25);
    g.scol = s.integer(26);
    g.r1 = s.integer(27);
    g.r2 = s.text(28);
    g.sessions = s.integer(29);
    return a;
}

// Column indices follow the SELECT lists in tourPlayer and tourTop.
TourRow readTour(Statement& s) {
    TourRow t;
    t.id = s.integer(0);
    t.nick = s.text(1);
    t.country = s.text(2);
    t.city = s.text(3);
    t.sex = s.text(4);
    t.email = s.text(5);
    t.key = s.text(6);
    t.date1 = s.text(7);
    t.rating = s.real(8);
    t.sessions = s.integer(9);
    t.date2 = s.text(10);
    t.r13 = s.integer(11);
    t.r14 = s.integer(12);
    t.r15 = s.text(13);
    return t;
}

// Column indices follow the SELECT lists in table and tables. The opened time is not read.
TableRow readTable(Statement& s) {
    TableRow t;
    t.nick = s.text(0);
    t.rating = s.real(1);
    t.ip = s.text(2);
    t.port = s.integer(3);
    t.key = s.text(4);
    t.r1 = s.integer(5);
    t.r2 = s.integer(6);
    t.r3 = s.text(7);
    return t;
}

}  // namespace

SqliteStorage::SqliteStorage(const std::string& path) {
    // sqlite3_open can hand back a handle even when it fails, so the handle is closed before
    // throwing. Without a handle, the only cause reported is lack of memory.
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot open " + path + ": " + why);
    }
    // Lets a statement wait up to 5000 ms for a lock held by another connection before failing as
    // busy.
    sqlite3_busy_timeout(db_, 5000);
    char* err = nullptr;
    // sqlite3_exec runs the whole multi-statement schema. Its error text is owned by SQLite and
    // must be released with sqlite3_free.
    if (sqlite3_exec(db_, kSchema, nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string why = err ? err : "?";
        sqlite3_free(err);
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot set up " + path + ": " + why);
    }
    // Stores made before the board had channels hold only world-list entries; the column is
    // added with that default (an error here only says that it is there already).
    sqlite3_exec(db_, "ALTER TABLE messages ADD COLUMN channel INTEGER NOT NULL DEFAULT 27",
                 nullptr, nullptr, nullptr);
}

SqliteStorage::~SqliteStorage() {
    // Every Statement is scoped within a method, so none is left open when the connection closes.
    sqlite3_close(db_);
}

// INSERT OR IGNORE leaves an existing nick untouched with zero rows changed, so the result is true
// only for a new account. The game columns start at their schema defaults.
bool SqliteStorage::createAccount(const AccountRow& a) {
    std::lock_guard lock(mutex_);
    Statement s(db_,
                "INSERT OR IGNORE INTO accounts (nick, pwhash, city, country1, country2, sex, "
                "email, dater, r01, r02, r03, zars, r05, r06, info) "
                "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                {a.nick, a.passwordHash, a.city, a.country1, a.country2, a.sex, a.email, a.dater,
                 a.r01, a.r02, a.r03, a.zars, a.r05, a.r06, joinInfo(a.info)});
    // sqlite3_changes reports the last statement on this connection. Holding mutex_ keeps another
    // method from running in between.
    return s.run() && sqlite3_changes(db_) == 1;
}

std::optional<AccountRow> SqliteStorage::account(const std::string& nick) {
    std::lock_guard lock(mutex_);
    // The temporary SQL string lives until the end of the full expression, and the Statement
    // constructor prepares it within that expression.
    Statement s(db_,
                (std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE nick=?").c_str(),
                {nick});
    if (s.step() != SQLITE_ROW) return std::nullopt;
    return readAccount(s);
}

int SqliteStorage::accountCount() {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT COUNT(*) FROM accounts", {});
    // -1 marks a failed query, so it cannot be confused with an empty table.
    return s.step() == SQLITE_ROW ? s.integer(0) : -1;
}

int SqliteStorage::ratingPlace(double rating) {
    std::lock_guard lock(mutex_);
    // Place is 1 plus the number of strictly higher ratings, so ties share a place. With ratings
    // 10, 8 and 8, a rating of 8 gets place 2.
    Statement s(db_, "SELECT COUNT(*) FROM accounts WHERE rating > ?", {rating});
    return s.step() == SQLITE_ROW ? s.integer(0) + 1 : -1;
}

// Ties in rating are broken by kon, then by nick, so the order is fixed. In SQLite a negative
// LIMIT means no limit.
std::vector<AccountRow> SqliteStorage::topAccounts(int count) {
    std::lock_guard lock(mutex_);
    Statement s(db_,
                (std::string("SELECT ") + kAccountColumns +
                 " FROM accounts ORDER BY rating DESC, kon DESC, nick LIMIT ?")
                    .c_str(),
                {count});
    std::vector<AccountRow> out;
    while (s.step() == SQLITE_ROW) out.push_back(readAccount(s));
    return out;
}

// sessions is increased by one in SQL, and g.sessions is ignored. The result is false when nick
// has no account.
bool SqliteStorage::saveGame(const std::string& nick, const GameRow& g) {
    std::lock_guard lock(mutex_);
    Statement s(db_,
                "UPDATE accounts SET rating=?, best=?, kon=?, win=?, won=?, nih=?, sco=?, konl=?, "
                "winl=?, wonl=?, nihl=?, scol=?, gr1=?, gr2=?, sessions=sessions+1 WHERE nick=?",
                {g.rating, g.best, g.kon, g.win, g.won, g.nih, g.sco, g.konl, g.winl, g.wonl,
                 g.nihl, g.scol, g.r1, g.r2, nick});
    return s.run() && sqlite3_changes(db_) == 1;
}

bool SqliteStorage::saveInfo(const std::string& nick, const std::array<std::string, 14>& info) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "UPDATE accounts SET info=? WHERE nick=?", {joinInfo(info), nick});
    return s.run() && sqlite3_changes(db_) == 1;
}

bool SqliteStorage::creditZars(const std::string& nick, int amount) {
    std::lock_guard lock(mutex_);
    // Zero and negative credits are refused before any statement runs.
    if (amount <= 0) return false;
    Statement s(db_, "UPDATE accounts SET zars=zars+? WHERE nick=?", {amount, nick});
    return s.run() && sqlite3_changes(db_) == 1;
}

bool SqliteStorage::spendZars(const std::string& nick, int amount) {
    std::lock_guard lock(mutex_);
    // The balance and sign checks sit in the same UPDATE as the debit, so no write can slip in
    // between check and change. With 5 zars, spending 7 matches no row and returns false. Spending
    // 0 matches and returns true.
    Statement s(db_, "UPDATE accounts SET zars=zars-? WHERE nick=? AND zars>=? AND ?>=0",
                {amount, nick, amount, amount});
    return s.run() && sqlite3_changes(db_) == 1;
}

TransferResult SqliteStorage::transferZars(const std::string& from, const std::string& to,
                                           int amount) {
    std::lock_guard lock(mutex_);
    // Moving zars to oneself or moving nothing is refused. BEGIN IMMEDIATE takes the write lock at
    // once, so both updates see the same balances.
    if (amount <= 0 || from == to) return TransferResult::Failed;
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return TransferResult::Failed;
    auto rollback = [this](TransferResult r) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return r;
    };
    {
        // The credit runs first, and a missing recipient is reported before the sender is checked.
        // Every later failure rolls the credit back.
        Statement credit(db_, "UPDATE accounts SET zars=zars+? WHERE nick=?", {amount, to});
        if (!credit.run()) return rollback(TransferResult::Failed);
        if (sqlite3_changes(db_) != 1) return rollback(TransferResult::NoRecipient);
    }
    {
        Statement debit(db_, "UPDATE accounts SET zars=zars-? WHERE nick=? AND zars>=?",
                        {amount, from, amount});
        if (!debit.run()) return rollback(TransferResult::Failed);
        // No changed row means the sender is short of zars or has no account; both are reported as
        // NotEnough.
        if (sqlite3_changes(db_) != 1) return rollback(TransferResult::NotEnough);
    }
    // A failed COMMIT is rolled back so that the connection does not stay inside the transaction.
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        return rollback(TransferResult::Failed);
    return TransferResult::Done;
}

bool SqliteStorage::addLaunch(bool unique) {
    std::lock_guard lock(mutex_);
    // Every launch adds one to starts, and a unique one also adds one to unique_starts. The row
    // always exists from the schema.
    Statement s(db_, "UPDATE stats SET starts=starts+1, unique_starts=unique_starts+? WHERE id=1",
                {unique ? 1 : 0});
    return s.run();
}

bool SqliteStorage::addLike(const std::string& nick) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "UPDATE stats SET likes=likes+1, last_like=? WHERE id=1", {nick});
    return s.run();
}

// Reads, adds to and rewrites the twelve stored totals under mutex_, without a transaction. Tokens
// are split on spaces, and a missing token counts as 0. For example, stored "3 0 ..." plus a first
// counter of 2 becomes "5 0 ...".
bool SqliteStorage::addCounters(const std::array<int, 12>& c) {
    std::lock_guard lock(mutex_);
    Statement read(db_, "SELECT counters FROM stats WHERE id=1", {});
    if (read.step() != SQLITE_ROW) return false;
    std::array<long long, 12> totals{};
    {
        const std::string text = read.text(0);
        size_t pos = 0;
        for (long long& t : totals) {
            while (pos < text.size() && text[pos] == ' ') ++pos;
            size_t end = pos;
            while (end < text.size() && text[end] != ' ') ++end;
            t = pos < end ? std::stoll(text.substr(pos, end - pos)) : 0;
            pos = end;
        }
    }
    std::string out;
    // Each total is capped at 2147483647. Negative inputs lower the totals, since only the upper
    // bound is enforced.
    for (int i = 0; i < 12; ++i) {
        // Totals stay within what the readers take as 32-bit numbers.
        totals[i] = std::min<long long>(totals[i] + c[i], 2147483647LL);
        if (i) out += ' ';
        out += std::to_string(totals[i]);
    }
    Statement write(db_, "UPDATE stats SET counters=? WHERE id=1", {out});
    return write.run();
}

// Without the stats row, a default StatRow comes back. Counters are parsed as in addCounters and
// then narrowed to int, which the cap there keeps within range.
StatRow SqliteStorage::stats() {
    std::lock_guard lock(mutex_);
    StatRow r;
    Statement s(
        db_, "SELECT starts, unique_starts, likes, last_like, counters FROM stats WHERE id=1", {});
    if (s.step() != SQLITE_ROW) return r;
    r.starts = s.integer(0);
    r.uniqueStarts = s.integer(1);
    r.likes = s.integer(2);
    r.lastLike = s.text(3);
    const std::string text = s.text(4);
    size_t pos = 0;
    for (int& v : r.counters) {
        while (pos < text.size() && text[pos] == ' ') ++pos;
        size_t end = pos;
        while (end < text.size() && text[end] != ' ') ++end;
        v = pos < end ? int(std::stoll(text.substr(pos, end - pos))) : 0;
        pos = end;
    }
    return r;
}

bool SqliteStorage::registerTour(const TourRow& t) {
    std::lock_guard lock(mutex_);
    // An existing nick has every field replaced except id. Its place in tourTop's id tie-break
    // therefore stays that of its first registration.
    Statement s(db_,
                "INSERT INTO tour (nick, country, city, sex, email, keyx, date1, rating, sessions, "
                "date2, r13, r14, r15) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?) "
                "ON CONFLICT(nick) DO UPDATE SET country=excluded.country, city=excluded.city, "
                "sex=excluded.sex, email=excluded.email, keyx=excluded.keyx, "
                "date1=excluded.date1, rating=excluded.rating, sessions=excluded.sessions, "
                "date2=excluded.date2, r13=excluded.r13, r14=excluded.r14, r15=excluded.r15",
                {t.nick, t.country, t.city, t.sex, t.email, t.key, t.date1, t.rating, t.sessions,
                 t.date2, t.r13, t.r14, t.r15});
    return s.run();
}

std::optional<TourRow> SqliteStorage::tourPlayer(const std::string& nick) {
    std::lock_guard lock(mutex_);
    Statement s(db_,
                "SELECT id, nick, country, city, sex, email, keyx, date1, rating, sessions, date2, "
                "r13, r14, r15 FROM tour WHERE nick=?",
                {nick});
    if (s.step() != SQLITE_ROW) return std::nullopt;
    return readTour(s);
}

bool SqliteStorage::updateTour(const std::string& nick, double rating, int sessions,
                               const std::string& date2) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "UPDATE tour SET rating=?, sessions=?, date2=? WHERE nick=?",
                {rating, sessions, date2, nick});
    // False when nick is not registered for the tournament.
    return s.run() && sqlite3_changes(db_) == 1;
}

std::vector<TourRow> SqliteStorage::tourTop(int count) {
    std::lock_guard lock(mutex_);
    // Highest rating first, then most sessions, then earliest registration.
    Statement s(db_,
                "SELECT id, nick, country, city, sex, email, keyx, date1, rating, sessions, date2, "
                "r13, r14, r15 FROM tour ORDER BY rating DESC, sessions DESC, id LIMIT ?",
                {count});
    std::vector<TourRow> out;
    while (s.step() == SQLITE_ROW) out.push_back(readTour(s));
    return out;
}

int SqliteStorage::tourPlace(const std::string& nick) {
    std::lock_guard lock(mutex_);
    // Counts strictly higher ratings, so ties share a place. A nick that is not registered yields
    // no row and so 0, which is never a real place.
    Statement s(db_,
                "SELECT 1 + (SELECT COUNT(*) FROM tour o WHERE o.rating > t.rating) "
                "FROM tour t WHERE t.nick=?",
                {nick});
    return s.step() == SQLITE_ROW ? s.integer(0) : 0;
}

int SqliteStorage::tourCount() {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT COUNT(*) FROM tour", {});
    return s.step() == SQLITE_ROW ? s.integer(0) : -1;
}

bool SqliteStorage::openTable(const TableRow& t) {
    std::lock_guard lock(mutex_);
    // REPLACE keyed on nick gives each nick at most one open table. opened is set to the current
    // Unix time in seconds, so reopening moves the table to the front of tables().
    Statement s(db_,
                "INSERT OR REPLACE INTO tables_open (nick, rating, ip, port, keyx, r1, r2, r3, "
                "opened) VALUES (?,?,?,?,?,?,?,?, strftime('%s','now'))",
                {t.nick, t.rating, t.ip, t.port, t.key, t.r1, t.r2, t.r3});
    return s.run();
}

std::optional<TableRow> SqliteStorage::table(const std::string& nick) {
    std::lock_guard lock(mutex_);
    Statement s(db_,
                "SELECT nick, rating, ip, port, keyx, r1, r2, r3 FROM tables_open WHERE nick=?",
                {nick});
    if (s.step() != SQLITE_ROW) return std::nullopt;
    return readTable(s);
}

// Newest tables first; nick breaks ties within the same second.
std::vector<TableRow> SqliteStorage::tables(int count) {
    std::lock_guard lock(mutex_);
    Statement s(db_,
                "SELECT nick, rating, ip, port, keyx, r1, r2, r3 FROM tables_open "
                "ORDER BY opened DESC, nick LIMIT ?",
                {count});
    std::vector<TableRow> out;
    while (s.step() == SQLITE_ROW) out.push_back(readTable(s));
    return out;
}

bool SqliteStorage::closeTable(const std::string& nick) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "DELETE FROM tables_open WHERE nick=?", {nick});
    // False when nick had no open table.
    return s.run() && sqlite3_changes(db_) == 1;
}

// Stores the message, then returns its place within its channel: 1 plus the messages scoring
// strictly more. With scores 50 and 30 already there, a new 30 gets place 2. -1 means either step
// failed.
int SqliteStorage::postMessage(const MessageRow& m) {
    std::lock_guard lock(mutex_);
    Statement s(db_,
                "INSERT INTO messages (channel, nick, city, country, score, r7, r8, r9, r10) "
                "VALUES (?,?,?,?,?,?,?,?,?)",
                {m.channel, m.nick, m.city, m.country, m.score, m.r7, m.r8, m.r9, m.r10});
    if (!s.run()) return -1;
    Statement place(db_, "SELECT 1 + COUNT(*) FROM messages WHERE channel = ? AND score > ?",
                    {m.channel, m.score});
    return place.step() == SQLITE_ROW ? place.integer(0) : -1;
}

int SqliteStorage::messageCount(int channel) {
    std::lock_guard lock(mutex_);
    // -1 marks a failed query, so it cannot be confused with an empty channel.
    Statement s(db_, "SELECT COUNT(*) FROM messages WHERE channel = ?", {channel});
    return s.step() == SQLITE_ROW ? s.integer(0) : -1;
}

std::vector<MessageRow> SqliteStorage::messages(int channel, int count, const std::string& nick,
                                                const std::string& city) {
    std::lock_guard lock(mutex_);
    // The numbered parameters follow the list's order: ?1 nick, ?2 city, ?3 count, ?4 channel. An
    // empty nick or city drops that filter. Higher scores come first, and newer messages come
    // first within a score.
    Statement s(db_,
                "SELECT id, nick, city, country, score, r7, r8, r9, r10 FROM messages "
                "WHERE channel = ?4 AND (?1 = '' OR nick = ?1) AND (?2 = '' OR city = ?2) "
                "ORDER BY score DESC, id DESC LIMIT ?3",
                {nick, city, count, channel});
    std::vector<MessageRow> out;
    while (s.step() == SQLITE_ROW) {
        MessageRow m;
        // The channel is not selected, so it is copied from the argument.
        m.channel = channel;
        m.id = s.integer(0);
        m.nick = s.text(1);
        m.city = s.text(2);
        m.country = s.text(3);
        m.score = s.integer(4);
        m.r7 = s.text(5);
        m.r8 = s.text(6);
        m.r9 = s.text(7);
        m.r10 = s.text(8);
        out.push_back(m);
    }
    return out;
}

bool SqliteStorage::takeChatTurn(const std::string& nick, const std::string& address,
                                 int intervalSeconds) {
    std::lock_guard lock(mutex_);
    // The nick key and the address key must both be free. If either is refused, the rollback also
    // undoes the other's stamp, so a refused message uses up no turn.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    auto rollback = [this] {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    // A negative interval is treated as zero. now is SQLite's current time turned into
    // milliseconds since the Unix epoch.
    const long long interval = std::max(0, intervalSeconds) * 1000LL;
    long long now = 0;
    {
        Statement clock(db_, "SELECT CAST((julianday('now') - 2440587.5) * 86400000 AS INTEGER)",
                        {});
        if (clock.step() != SQLITE_ROW) return rollback();
        now = clock.integer64(0);
    }
    // Turns older than an hour limit nobody any more.
    {
        Statement prune(db_, "DELETE FROM chat_turns WHERE last_ms < ?",
                        {now - std::max(interval, 3600000LL)});
        if (!prune.run()) return rollback();
    }
    for (const std::string& who : {"n:" + nick, "a:" + address}) {
        // An empty address would give the bare key "a:", so it is skipped and only the nick is
        // limited.
        if (who == "a:") continue;
        // A clock that went back by more than a minute does not lock anyone out.
        Statement take(db_,
                       "INSERT INTO chat_turns (who, last_ms) VALUES (?1, ?2) ON CONFLICT(who) DO "
                       "UPDATE SET last_ms = excluded.last_ms "
                       "WHERE chat_turns.last_ms <= excluded.last_ms - ?3 "
                       "OR chat_turns.last_ms > excluded.last_ms + 60000",
                       {who, now, interval});
        // The update applies only when the stored time is at least interval old, or more than
        // 60000 ms in the future. Otherwise nothing changes and the turn is refused. With interval
        // 15000 and last 100000, now 110000 is refused and now 116000 is accepted.
        if (!take.run() || sqlite3_changes(db_) != 1) return rollback();
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return rollback();
    return true;
}

namespace {
// The same clock expression as in takeChatTurn, spliced into SQL text where a current time in
// milliseconds is needed.
const char* kSqliteNowMs = "CAST((julianday('now') - 2440587.5) * 86400000 AS INTEGER)";
}

Storage::Failures SqliteStorage::recentFailures(const std::string& nick, const std::string& address,
                                                int windowSeconds) {
    std::lock_guard lock(mutex_);
    Failures out;
    // Only entries whose window began within windowSeconds count. Older or absent keys leave their
    // field as Failures starts it.
    Statement s(db_,
                (std::string("SELECT who, count FROM failures WHERE who IN (?1, ?2) AND "
                             "since_ms >= ") +
                 kSqliteNowMs + " - ?3")
                    .c_str(),
                {"n:" + nick, "a:" + address, windowSeconds * 1000LL});
    while (s.step() == SQLITE_ROW) {
        const std::string who = s.text(0);
        (who.rfind("n:", 0) == 0 ? out.nick : out.address) = s.integer(1);
    }
    return out;
}

// Prunes entries whose window has ended, then counts one more failure under each key. On conflict
// since_ms is kept, so the window runs from the first failure and the count grows until the row is
// pruned. The prune's result is not checked.
bool SqliteStorage::addFailure(const std::string& nick, const std::string& address,
                               int windowSeconds) {
    std::lock_guard lock(mutex_);
    const long long window = windowSeconds * 1000LL;
    {
        Statement prune(
            db_,
            (std::string("DELETE FROM failures WHERE since_ms < ") + kSqliteNowMs + " - ?1")
                .c_str(),
            {window});
        prune.run();
    }
    bool ok = true;
    for (const std::string& who : {"n:" + nick, "a:" + address}) {
        // An empty address gets no entry, just as in takeChatTurn.
        if (who == "a:") continue;
        Statement add(db_,
                      (std::string("INSERT INTO failures (who, since_ms, count) VALUES (?1, ") +
                       kSqliteNowMs + ", 1) ON CONFLICT(who) DO UPDATE SET count = count + 1")
                          .c_str(),
                      {who});
        // run() comes first, so an earlier failure still lets the second key be written. The
        // result is false if either insert failed.
        ok = add.run() && ok;
    }
    return ok;
}

bool SqliteStorage::saveAvatar(const std::string& nick, const std::string& jpeg) {
    std::lock_guard lock(mutex_);
    // Replaces any earlier picture for nick. Blob makes the bytes bind as a blob.
    Statement s(db_, "INSERT OR REPLACE INTO avatars (nick, jpeg) VALUES (?, ?)",
                {nick, Blob{jpeg}});
    return s.run();
}

std::optional<std::string> SqliteStorage::avatar(const std::string& nick) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT jpeg FROM avatars WHERE nick=?", {nick});
    if (s.step() != SQLITE_ROW) return std::nullopt;
    // nullopt means no picture is stored. A stored empty blob reads as an empty string.
    return s.blob(0);
}

}  // namespace chess::service
