// An ODBC driver for tests that stands in front of the SQLite ODBC driver. A text of several
// statements (`;` between them) gives one result per statement, as a procedure does on SQL
// Server: the first runs on execute, each next one on SQLMoreResults, which reports that
// statement's failure as its own. Every other call goes straight to the SQLite driver, which
// the driver manager finds among this library's dependencies.

#include <sql.h>
#include <sqlext.h>

#include <dlfcn.h>

#include <deque>
#include <map>
#include <string>

namespace {

using TextCall = SQLRETURN (*)(SQLHSTMT, SQLCHAR *, SQLINTEGER);
using FreeCall = SQLRETURN (*)(SQLHSTMT, SQLUSMALLINT);
using MoreCall = SQLRETURN (*)(SQLHSTMT);

struct SqliteDriver
{
    TextCall prepare = nullptr;
    TextCall execDirect = nullptr;
    FreeCall freeStmt = nullptr;
    MoreCall moreResults = nullptr;
};

const SqliteDriver &sqlite()
{
    static const SqliteDriver driver = [] {
        SqliteDriver d;
        void *lib = dlopen(HK_SQLITE_ODBC_DRIVER, RTLD_NOW | RTLD_LOCAL);
        if (!lib)
            return d;
        d.prepare = reinterpret_cast<TextCall>(dlsym(lib, "SQLPrepare"));
        d.execDirect = reinterpret_cast<TextCall>(dlsym(lib, "SQLExecDirect"));
        d.freeStmt = reinterpret_cast<FreeCall>(dlsym(lib, "SQLFreeStmt"));
        d.moreResults = reinterpret_cast<MoreCall>(dlsym(lib, "SQLMoreResults"));
        return d;
    }();
    return driver;
}

// The statements of each handle's text still to run.
std::map<SQLHSTMT, std::deque<std::string>> &waiting()
{
    static std::map<SQLHSTMT, std::deque<std::string>> statements;
    return statements;
}

// Splits at the semicolons outside quotes; blank parts are dropped.
std::deque<std::string> split(const SQLCHAR *text, SQLINTEGER length)
{
    const char *chars = reinterpret_cast<const char *>(text);
    const std::string all = length == SQL_NTS ? std::string(chars) : std::string(chars, std::size_t(length));
    std::deque<std::string> parts;
    std::string current;
    bool quoted = false;
    for (const char c : all) {
        if (c == '\'')
            quoted = !quoted;
        if (c == ';' && !quoted) {
            if (current.find_first_not_of(" \t\r\n") != std::string::npos)
                parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (current.find_first_not_of(" \t\r\n") != std::string::npos)
        parts.push_back(current);
    return parts;
}

// Runs the first statement of the text through `call`; the rest wait for SQLMoreResults.
SQLRETURN first(TextCall call, SQLHSTMT stmt, SQLCHAR *text, SQLINTEGER length)
{
    if (!call)
        return SQL_ERROR;
    std::deque<std::string> parts = split(text, length);
    if (parts.size() < 2) {
        waiting().erase(stmt);
        return call(stmt, text, length);
    }
    std::string head = parts.front();
    parts.pop_front();
    waiting()[stmt] = std::move(parts);
    return call(stmt, reinterpret_cast<SQLCHAR *>(head.data()), SQL_NTS);
}

} // namespace

extern "C" {

SQLRETURN SQL_API SQLPrepare(SQLHSTMT stmt, SQLCHAR *text, SQLINTEGER length)
{
    return first(sqlite().prepare, stmt, text, length);
}

SQLRETURN SQL_API SQLExecDirect(SQLHSTMT stmt, SQLCHAR *text, SQLINTEGER length)
{
    return first(sqlite().execDirect, stmt, text, length);
}

SQLRETURN SQL_API SQLMoreResults(SQLHSTMT stmt)
{
    const SqliteDriver &d = sqlite();
    const auto it = waiting().find(stmt);
    if (it == waiting().end() || it->second.empty()) {
        waiting().erase(stmt);
        return d.moreResults ? d.moreResults(stmt) : SQL_NO_DATA;
    }
    std::string next = it->second.front();
    it->second.pop_front();
    d.freeStmt(stmt, SQL_CLOSE);
    d.freeStmt(stmt, SQL_RESET_PARAMS);
    const SQLRETURN rc = d.execDirect(stmt, reinterpret_cast<SQLCHAR *>(next.data()), SQL_NTS);
    // A failing statement ends the batch, as an error that aborts a procedure does.
    if (rc == SQL_ERROR)
        waiting().erase(stmt);
    return rc;
}

} // extern "C"
