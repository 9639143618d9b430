// An ODBC driver for tests that stands in front of the SQLite ODBC driver. A text of several
// statements (`;` between them) gives one result per statement, as a procedure does on SQL
// Server: the first runs on execute, each next one on SQLMoreResults, which reports that
// statement's failure as its own. Every other call goes straight to the SQLite driver, which
// the driver manager finds among this library's dependencies.
//
// A little of SQL Server's side comes along:
// - `SET ...` is noted in the temporary table hkSessionOptions; `SET LOCK_TIMEOUT n` also
//   becomes SQLite's busy timeout, the only wait, and a write that waits longer fails as
//   error 1222 does;
// - `RAISERROR('text', 16, 1)` fails with error 50000 and that text;
// - `ROLLBACK TRANSACTION` in a text ends nothing here, but the error that ends the text is
//   followed by error 266, as on a server where a procedure rolled back its caller's work;
// - `BEGIN TRANSACTION` opens a transaction that stays open when a later statement of the text
//   fails, as a procedure's does when an error ends it before its CATCH can roll back (a
//   column gone missing, a client's timeout): every later statement of the connection then
//   runs inside it, and it is lost at disconnect;
// - `IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION` rolls back whatever transaction is open;
// - a connection made with `Role=housekeeping_app` has the rights the server script gives the
//   workstations' login: a statement of its own that inserts, updates or deletes fails as error
//   229 does, one that reads the `Password` column of tbPasswordMain as error 230; a text that
//   begins `EXEC name` is a signed procedure, whose statements (after that first) run with the
//   certificate's rights.

#include <sql.h>
#include <sqlext.h>

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace {

using TextCall = SQLRETURN (*)(SQLHSTMT, SQLCHAR *, SQLINTEGER);
using FreeCall = SQLRETURN (*)(SQLHSTMT, SQLUSMALLINT);
using MoreCall = SQLRETURN (*)(SQLHSTMT);
using DiagRecCall = SQLRETURN (*)(SQLSMALLINT, SQLHANDLE, SQLSMALLINT, SQLCHAR *, SQLINTEGER *, SQLCHAR *,
                                  SQLSMALLINT, SQLSMALLINT *);
using DiagFieldCall = SQLRETURN (*)(SQLSMALLINT, SQLHANDLE, SQLSMALLINT, SQLSMALLINT, SQLPOINTER, SQLSMALLINT,
                                    SQLSMALLINT *);
using ConnectCall = SQLRETURN (*)(SQLHDBC, SQLHWND, SQLCHAR *, SQLSMALLINT, SQLCHAR *, SQLSMALLINT, SQLSMALLINT *,
                                  SQLUSMALLINT);
using ErrorCall = SQLRETURN (*)(SQLHENV, SQLHDBC, SQLHSTMT, SQLCHAR *, SQLINTEGER *, SQLCHAR *, SQLSMALLINT,
                                SQLSMALLINT *);
using AllocCall = SQLRETURN (*)(SQLSMALLINT, SQLHANDLE, SQLHANDLE *);
using AllocStmtCall = SQLRETURN (*)(SQLHDBC, SQLHSTMT *);

struct SqliteDriver
{
    TextCall prepare = nullptr;
    TextCall execDirect = nullptr;
    FreeCall freeStmt = nullptr;
    MoreCall moreResults = nullptr;
    MoreCall execute = nullptr;
    DiagRecCall diagRec = nullptr;
    DiagFieldCall diagField = nullptr;
    ErrorCall error = nullptr;
    ConnectCall driverConnect = nullptr;
    AllocCall allocHandle = nullptr;
    AllocStmtCall allocStmt = nullptr;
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
        d.execute = reinterpret_cast<MoreCall>(dlsym(lib, "SQLExecute"));
        d.diagRec = reinterpret_cast<DiagRecCall>(dlsym(lib, "SQLGetDiagRec"));
        d.diagField = reinterpret_cast<DiagFieldCall>(dlsym(lib, "SQLGetDiagField"));
        d.error = reinterpret_cast<ErrorCall>(dlsym(lib, "SQLError"));
        d.driverConnect = reinterpret_cast<ConnectCall>(dlsym(lib, "SQLDriverConnect"));
        d.allocHandle = reinterpret_cast<AllocCall>(dlsym(lib, "SQLAllocHandle"));
        d.allocStmt = reinterpret_cast<AllocStmtCall>(dlsym(lib, "SQLAllocStmt"));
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

// A server message in place of the SQLite driver's diagnostics.
struct ServerError
{
    std::string state;
    SQLINTEGER native;
    std::string text;
};

// The server's messages of each handle's last call.
std::map<SQLHSTMT, std::vector<ServerError>> &raised()
{
    static std::map<SQLHSTMT, std::vector<ServerError>> errors;
    return errors;
}

// The handles whose text ran `ROLLBACK TRANSACTION`, and those whose prepared text is a
// RAISERROR still to fail on execute.
std::map<SQLHSTMT, bool> &rolledBack()
{
    static std::map<SQLHSTMT, bool> handles;
    return handles;
}
std::map<SQLHSTMT, std::string> &pendingRaise()
{
    static std::map<SQLHSTMT, std::string> texts;
    return texts;
}

const std::string Tags = "[FreeTDS][SQL Server]";

// The connections made as the workstations' role, the statement handles of each, and the
// handles whose text is a signed procedure.
std::map<SQLHDBC, bool> &asRole()
{
    static std::map<SQLHDBC, bool> connections;
    return connections;
}
std::map<SQLHSTMT, SQLHDBC> &connectionOf()
{
    static std::map<SQLHSTMT, SQLHDBC> handles;
    return handles;
}
std::map<SQLHSTMT, bool> &inProcedure()
{
    static std::map<SQLHSTMT, bool> handles;
    return handles;
}

bool startsWith(const std::string &text, const char *word)
{
    const std::size_t from = text.find_first_not_of(" \t\r\n");
    if (from == std::string::npos)
        return false;
    const std::size_t n = std::strlen(word);
    if (text.size() - from < n)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (std::toupper(static_cast<unsigned char>(text[from + i])) != word[i])
            return false;
    }
    return true;
}

std::string trimmed(const std::string &text)
{
    const std::size_t from = text.find_first_not_of(" \t\r\n");
    const std::size_t to = text.find_last_not_of(" \t\r\n");
    return from == std::string::npos ? std::string() : text.substr(from, to - from + 1);
}

// The text between the first pair of quotes of RAISERROR('text', 16, 1).
std::string raisedText(const std::string &statement)
{
    const std::size_t open = statement.find('\'');
    const std::size_t close = open == std::string::npos ? open : statement.find('\'', open + 1);
    return close == std::string::npos ? statement : statement.substr(open + 1, close - open - 1);
}

// A refusal, and after it error 266 when the text has rolled back its caller's transaction.
SQLRETURN raise(SQLHSTMT stmt, const std::string &statement)
{
    std::vector<ServerError> errors{{"42000", 50000, Tags + raisedText(statement)}};
    if (rolledBack()[stmt])
        errors.push_back({"25000", 266,
                          Tags + "Transaction count after EXECUTE indicates a mismatching number of BEGIN and COMMIT "
                                 "statements. Previous count = 1, current count = 0."});
    raised()[stmt] = std::move(errors);
    waiting().erase(stmt);
    return SQL_ERROR;
}

// The SQLite driver's message of a failure, taken over so that it can be read more than once,
// and its "database is locked" after the busy timeout turned into SQL Server's lock timeout.
SQLRETURN asServer(SQLHSTMT stmt, SQLRETURN rc)
{
    if (rc != SQL_ERROR || !sqlite().diagRec)
        return rc;
    SQLCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLCHAR text[1024] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(sqlite().diagRec(SQL_HANDLE_STMT, stmt, 1, state, &native, text, sizeof text, &length)))
        return rc;
    const std::string message(reinterpret_cast<const char *>(text));
    if (native == 5 || message.find("database is locked") != std::string::npos)
        raised()[stmt] = {{"HYT00", 1222, Tags + "Lock request time out period exceeded."}};
    else
        raised()[stmt] = {{reinterpret_cast<const char *>(state), native, message}};
    return rc;
}

std::string upper(std::string text)
{
    for (char &c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The object a write names: the word after INSERT INTO, UPDATE or DELETE FROM, without its
// database.
std::string writtenObject(const std::string &statement)
{
    std::string rest = trimmed(statement);
    for (const char *head : {"INSERT INTO ", "INSERT OR REPLACE INTO ", "REPLACE INTO ", "UPDATE ", "DELETE FROM "})
        if (startsWith(rest, head)) {
            rest = trimmed(rest.substr(std::strlen(head)));
            break;
        }
    const std::string name = rest.substr(0, rest.find_first_of(" \t\r\n("));
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

// What the role may not do by a statement of its own, as the server says it; empty when it may.
std::string refusedToRole(SQLHSTMT stmt, const std::string &statement)
{
    const auto dbc = connectionOf().find(stmt);
    if (dbc == connectionOf().end() || !asRole()[dbc->second] || inProcedure()[stmt])
        return {};
    for (const char *write : {"INSERT", "REPLACE", "UPDATE", "DELETE"})
        if (startsWith(statement, write))
            return Tags + "The " + std::string(startsWith(statement, "REPLACE") ? "INSERT" : write)
                   + " permission was denied on the object '" + writtenObject(statement) + "', schema 'dbo'.";
    const std::string text = upper(statement);
    if (text.find("TBPASSWORDMAIN") != std::string::npos) {
        for (std::size_t at = text.find("PASSWORD"); at != std::string::npos; at = text.find("PASSWORD", at + 1)) {
            const bool wordBefore = at > 0 && (std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_');
            const char after = at + 8 < text.size() ? text[at + 8] : ' ';
            const bool wordAfter = std::isalnum(static_cast<unsigned char>(after)) || after == '_' || after == '.';
            if (!wordBefore && !wordAfter)
                return Tags + "The SELECT permission was denied on the column 'Password' of the object 'tbPasswordMain', "
                              "schema 'dbo'.";
        }
    }
    return {};
}

// A statement the role may not send fails with the server's words; true when it did.
bool refuse(SQLHSTMT stmt, const std::string &statement, SQLRETURN *rc)
{
    const std::string why = refusedToRole(stmt, statement);
    if (why.empty())
        return false;
    const bool column = why.find("column") != std::string::npos;
    raised()[stmt] = {{"42000", column ? 230 : 229, why}};
    waiting().erase(stmt);
    *rc = SQL_ERROR;
    return true;
}

// Runs a statement that has a meaning of its own here in place of SQLite; false for any other.
bool special(TextCall call, SQLHSTMT stmt, const std::string &statement, SQLRETURN *rc)
{
    const SqliteDriver &d = sqlite();
    std::string sqliteText;
    if (startsWith(statement, "SET ")) {
        const std::string text = trimmed(statement);
        if (startsWith(text, "SET LOCK_TIMEOUT ")) {
            const std::string pragma = "PRAGMA busy_timeout = " + text.substr(std::strlen("SET LOCK_TIMEOUT "));
            d.execDirect(stmt, reinterpret_cast<SQLCHAR *>(const_cast<char *>(pragma.c_str())), SQL_NTS);
            d.freeStmt(stmt, SQL_CLOSE);
        }
        std::string create = "CREATE TEMP TABLE IF NOT EXISTS hkSessionOptions (Statement TEXT)";
        d.execDirect(stmt, reinterpret_cast<SQLCHAR *>(create.data()), SQL_NTS);
        d.freeStmt(stmt, SQL_CLOSE);
        std::string quoted;
        for (const char c : text)
            quoted += c == '\'' ? std::string("''") : std::string(1, c);
        sqliteText = "INSERT INTO temp.hkSessionOptions (Statement) VALUES ('" + quoted + "')";
    } else if (startsWith(statement, "BEGIN TRANSACTION")) {
        sqliteText = "BEGIN";
    } else if (startsWith(statement, "IF @@TRANCOUNT > 0 ROLLBACK")) {
        // Nothing open is no failure here, as on the server.
        std::string rollback = "ROLLBACK";
        d.execDirect(stmt, reinterpret_cast<SQLCHAR *>(rollback.data()), SQL_NTS);
        d.freeStmt(stmt, SQL_CLOSE);
        sqliteText = "CREATE TEMP TABLE IF NOT EXISTS hkSessionOptions (Statement TEXT)";
    } else if (startsWith(statement, "ROLLBACK TRANSACTION")) {
        rolledBack()[stmt] = true;
        sqliteText = "CREATE TEMP TABLE IF NOT EXISTS hkSessionOptions (Statement TEXT)";
    } else if (startsWith(statement, "RAISERROR")) {
        if (call == d.prepare) {
            pendingRaise()[stmt] = statement;
            sqliteText = "CREATE TEMP TABLE IF NOT EXISTS hkSessionOptions (Statement TEXT)";
        } else {
            *rc = raise(stmt, statement);
            return true;
        }
    } else {
        return false;
    }
    *rc = call(stmt, reinterpret_cast<SQLCHAR *>(sqliteText.data()), SQL_NTS);
    return true;
}

// Splits at the semicolons outside quotes; blank parts are dropped.
std::deque<std::string> split(const SQLCHAR *text, SQLINTEGER length)
{
    const char *chars = reinterpret_cast<const char *>(text);
    std::string all = length == SQL_NTS ? std::string(chars) : std::string(chars, std::size_t(length));
    // The driver manager's copy of a wide text may count its terminating zero.
    all.resize(std::min(all.size(), all.find('\0')));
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
    raised().erase(stmt);
    rolledBack().erase(stmt);
    pendingRaise().erase(stmt);
    std::deque<std::string> parts = split(text, length);
    // A signed procedure: its name stands first; its statements run with the certificate's rights.
    inProcedure()[stmt] = !parts.empty() && startsWith(parts.front(), "EXEC ");
    if (inProcedure()[stmt]) {
        parts.pop_front();
        text = nullptr;
    }
    std::string head = parts.empty() ? std::string() : parts.front();
    if (!parts.empty())
        parts.pop_front();
    if (parts.empty())
        waiting().erase(stmt);
    else
        waiting()[stmt] = std::move(parts);
    SQLRETURN rc = SQL_SUCCESS;
    if (refuse(stmt, head, &rc) || special(call, stmt, head, &rc))
        return rc;
    if (waiting().count(stmt) == 0 && text)
        return asServer(stmt, call(stmt, text, length));
    return asServer(stmt, call(stmt, reinterpret_cast<SQLCHAR *>(head.data()), SQL_NTS));
}

// Hands one message out as the diagnostic calls do.
SQLRETURN report(const ServerError &e, SQLCHAR *state, SQLINTEGER *native, SQLCHAR *text, SQLSMALLINT capacity,
                 SQLSMALLINT *length)
{
    if (state)
        std::memcpy(state, e.state.c_str(), 6);
    if (native)
        *native = e.native;
    if (length)
        *length = SQLSMALLINT(e.text.size());
    if (text && capacity > 0) {
        const std::size_t n = std::min(e.text.size(), std::size_t(capacity - 1));
        std::memcpy(text, e.text.data(), n);
        text[n] = 0;
        return n < e.text.size() ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
    }
    return SQL_SUCCESS;
}

} // namespace

extern "C" {

// The SQLite driver retries a busy statement for its own timeout (100 s unless the connection
// says otherwise); here only the session's lock timeout decides how long a statement waits.
SQLRETURN SQL_API SQLDriverConnect(SQLHDBC dbc, SQLHWND window, SQLCHAR *in, SQLSMALLINT inLength, SQLCHAR *out,
                                   SQLSMALLINT outCapacity, SQLSMALLINT *outLength, SQLUSMALLINT completion)
{
    if (!sqlite().driverConnect)
        return SQL_ERROR;
    const char *chars = reinterpret_cast<const char *>(in);
    std::string text = inLength == SQL_NTS ? std::string(chars) : std::string(chars, std::size_t(inLength));
    text.resize(std::min(text.size(), text.find('\0')));
    asRole()[dbc] = upper(text).find("ROLE=HOUSEKEEPING_APP") != std::string::npos;
    text += ";Timeout=1";
    return sqlite().driverConnect(dbc, window, reinterpret_cast<SQLCHAR *>(text.data()), SQL_NTS, out, outCapacity,
                                  outLength, completion);
}

SQLRETURN SQL_API SQLAllocHandle(SQLSMALLINT type, SQLHANDLE input, SQLHANDLE *output)
{
    if (!sqlite().allocHandle)
        return SQL_ERROR;
    const SQLRETURN rc = sqlite().allocHandle(type, input, output);
    if (type == SQL_HANDLE_STMT && SQL_SUCCEEDED(rc) && output)
        connectionOf()[*output] = input;
    return rc;
}

SQLRETURN SQL_API SQLAllocStmt(SQLHDBC dbc, SQLHSTMT *stmt)
{
    if (!sqlite().allocStmt)
        return SQL_ERROR;
    const SQLRETURN rc = sqlite().allocStmt(dbc, stmt);
    if (SQL_SUCCEEDED(rc) && stmt)
        connectionOf()[*stmt] = dbc;
    return rc;
}

SQLRETURN SQL_API SQLPrepare(SQLHSTMT stmt, SQLCHAR *text, SQLINTEGER length)
{
    return first(sqlite().prepare, stmt, text, length);
}

SQLRETURN SQL_API SQLExecDirect(SQLHSTMT stmt, SQLCHAR *text, SQLINTEGER length)
{
    return first(sqlite().execDirect, stmt, text, length);
}

SQLRETURN SQL_API SQLExecute(SQLHSTMT stmt)
{
    raised().erase(stmt);
    const auto pending = pendingRaise().find(stmt);
    if (pending != pendingRaise().end()) {
        const std::string statement = pending->second;
        pendingRaise().erase(pending);
        return raise(stmt, statement);
    }
    return asServer(stmt, sqlite().execute ? sqlite().execute(stmt) : SQL_ERROR);
}

SQLRETURN SQL_API SQLMoreResults(SQLHSTMT stmt)
{
    const SqliteDriver &d = sqlite();
    raised().erase(stmt);
    const auto it = waiting().find(stmt);
    if (it == waiting().end() || it->second.empty()) {
        waiting().erase(stmt);
        return d.moreResults ? d.moreResults(stmt) : SQL_NO_DATA;
    }
    std::string next = it->second.front();
    it->second.pop_front();
    d.freeStmt(stmt, SQL_CLOSE);
    d.freeStmt(stmt, SQL_RESET_PARAMS);
    SQLRETURN rc = SQL_SUCCESS;
    if (!refuse(stmt, next, &rc) && !special(d.execDirect, stmt, next, &rc))
        rc = asServer(stmt, d.execDirect(stmt, reinterpret_cast<SQLCHAR *>(next.data()), SQL_NTS));
    // A failing statement ends the batch, as an error that aborts a procedure does.
    if (rc == SQL_ERROR)
        waiting().erase(stmt);
    return rc;
}

SQLRETURN SQL_API SQLGetDiagRec(SQLSMALLINT type, SQLHANDLE handle, SQLSMALLINT record, SQLCHAR *state,
                                SQLINTEGER *native, SQLCHAR *text, SQLSMALLINT capacity, SQLSMALLINT *length)
{
    const auto it = type == SQL_HANDLE_STMT ? raised().find(handle) : raised().end();
    if (it == raised().end())
        return sqlite().diagRec ? sqlite().diagRec(type, handle, record, state, native, text, capacity, length)
                                : SQL_NO_DATA;
    if (record < 1 || std::size_t(record) > it->second.size())
        return SQL_NO_DATA;
    return report(it->second[std::size_t(record - 1)], state, native, text, capacity, length);
}

// The older call reads each message once, first to last.
SQLRETURN SQL_API SQLError(SQLHENV env, SQLHDBC dbc, SQLHSTMT stmt, SQLCHAR *state, SQLINTEGER *native,
                           SQLCHAR *text, SQLSMALLINT capacity, SQLSMALLINT *length)
{
    const auto it = stmt ? raised().find(stmt) : raised().end();
    if (it == raised().end())
        return sqlite().error ? sqlite().error(env, dbc, stmt, state, native, text, capacity, length) : SQL_NO_DATA;
    if (it->second.empty())
        return SQL_NO_DATA;
    const ServerError e = it->second.front();
    it->second.erase(it->second.begin());
    return report(e, state, native, text, capacity, length);
}

SQLRETURN SQL_API SQLGetDiagField(SQLSMALLINT type, SQLHANDLE handle, SQLSMALLINT record, SQLSMALLINT field,
                                  SQLPOINTER value, SQLSMALLINT capacity, SQLSMALLINT *length)
{
    const auto it = type == SQL_HANDLE_STMT ? raised().find(handle) : raised().end();
    if (it != raised().end() && record == 0 && field == SQL_DIAG_NUMBER) {
        *static_cast<SQLINTEGER *>(value) = SQLINTEGER(it->second.size());
        return SQL_SUCCESS;
    }
    return sqlite().diagField ? sqlite().diagField(type, handle, record, field, value, capacity, length) : SQL_ERROR;
}

} // extern "C"
