// The tracker stand-in's issues and attachments in SQLite.
#include "tools/services/ServicesStore.h"

#include <sqlite3.h>

#include <stdexcept>

#include "tools/services/SqliteStatement.h"

namespace scrivora {

// Keeps tracker issues and their attachments in two SQLite tables behind a single connection. The
// constructor opens the file and creates what is lacking, so a new and an existing database take
// the same path; it throws if either step fails. Afterwards each public operation holds the mutex
// from start to end, so calls from several server threads run one at a time. Those operations do
// not throw for a failed statement themselves: they return none, false or an empty list, which
// looks the same as a record that does not exist.
ServicesStore::ServicesStore(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite normally gives a handle even when opening fails, and it carries the reason; a
        // null one means there was no memory for it. The text belongs to the connection, so it is
        // copied before the close. The close has to happen here because a throwing constructor
        // never reaches the destructor.
        const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot open the services database " + path + ": " + why);
    }
    ConfigureConnection(db_);
    const bool ok = Exec("PRAGMA journal_mode=WAL;") &&
                    Exec(
                        "CREATE TABLE IF NOT EXISTS issues (id INTEGER PRIMARY KEY AUTOINCREMENT, project TEXT NOT "
                        "NULL, number INTEGER NOT NULL, fields TEXT NOT NULL);") &&
                    Exec(
                        "CREATE TABLE IF NOT EXISTS attachments (id INTEGER PRIMARY KEY AUTOINCREMENT, issue INTEGER "
                        "NOT NULL REFERENCES issues(id), file_name TEXT NOT NULL, content_type TEXT NOT NULL, data "
                        "BLOB NOT NULL);") &&
                    // Issue ids start where the tracker's do, so they look like its ids.
                    Exec(
                        "INSERT INTO sqlite_sequence (name, seq) SELECT 'issues', 10000 WHERE NOT EXISTS "
                        "(SELECT 1 FROM sqlite_sequence WHERE name = 'issues');");
    if (!ok) {
        const std::string why = sqlite3_errmsg(db_);
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot set up the services database " + path + ": " + why);
    }
}

// SQLite refuses to close a connection that still has open statements; the methods keep theirs as
// locals, so none is held between calls.
ServicesStore::~ServicesStore() { sqlite3_close(db_); }

// Rows are discarded, so this suits statements that matter for their effect alone. It takes no
// lock itself: CreateIssue calls it with the mutex already held.
bool ServicesStore::Exec(const char* sql) const {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Gives the issue an id unique across projects and a number counted within its project. With two
// issues in "ABC" the next is number 3 and its key "ABC-3". The number comes from a row count, so
// deleting issues would make numbers repeat.
std::optional<StoredIssue> ServicesStore::CreateIssue(const std::string& project, const std::string& fieldsJson) {
    std::lock_guard lock(mutex_);
    // Takes the write lock at once, so no other connection can add an issue between the count and
    // the commit.
    if (!Exec("BEGIN IMMEDIATE;")) return std::nullopt;
    Statement insert(db_,
                     "INSERT INTO issues (project, number, fields) VALUES (?1, (SELECT COUNT(*) + 1 FROM issues WHERE "
                     "project = ?1), ?2) RETURNING id, number;");
    if (!insert) {
        // Each failure path must roll back: a transaction left open would make the next BEGIN on
        // this connection fail.
        Exec("ROLLBACK;");
        return std::nullopt;
    }
    insert.Bind(1, project);
    insert.Bind(2, fieldsJson);
    if (insert.Step() != SQLITE_ROW) {
        Exec("ROLLBACK;");
        return std::nullopt;
    }
    StoredIssue issue;
    // The returned columns are read now, because the row is gone after the next Step.
    issue.id = insert.Int(0);
    issue.key = project + "-" + std::to_string(insert.Int(1));
    issue.project = project;
    issue.fieldsJson = fieldsJson;
    insert.Step();  // finish the statement before the commit
    if (!Exec("COMMIT;")) {
        // A failed commit, for instance on a busy database, can leave the transaction open. The
        // issue is then reported as not created.
        Exec("ROLLBACK;");
        return std::nullopt;
    }
    return issue;
}

bool ServicesStore::IssueExists(std::int64_t id) const {
    std::lock_guard lock(mutex_);
    Statement query(db_, "SELECT 1 FROM issues WHERE id = ?1;");
    if (!query) return false;
    query.Bind(1, id);
    return query.Step() == SQLITE_ROW;
}

// Checks for the issue and inserts in one statement, so callers need no IssueExists first. For an
// unknown issue the SELECT yields no row, nothing is inserted, and the missing RETURNING row
// becomes none.
std::optional<std::int64_t> ServicesStore::AddAttachment(std::int64_t issueId, const std::string& fileName,
                                                         const std::string& contentType, const std::string& data) {
    std::lock_guard lock(mutex_);
    Statement insert(db_,
                     "INSERT INTO attachments (issue, file_name, content_type, data) SELECT ?1, ?2, ?3, ?4 WHERE "
                     "EXISTS (SELECT 1 FROM issues WHERE id = ?1) RETURNING id;");
    if (!insert) return std::nullopt;
    insert.Bind(1, issueId);
    insert.Bind(2, fileName);
    insert.Bind(3, contentType);
    // Bound as a blob, since file contents may hold zero bytes or text that is not UTF-8.
    insert.BindBlob(4, data);
    if (insert.Step() != SQLITE_ROW) return std::nullopt;
    const std::int64_t id = insert.Int(0);
    // Runs the statement to its end; there is no explicit transaction here, so SQLite commits when
    // the statement finishes.
    insert.Step();
    return id;
}

// Without withData the attachments are listed with empty data, which spares reading large files
// for a plain listing. One lock covers both queries, so no attachment can be added through this
// store between them.
std::optional<StoredIssue> ServicesStore::Issue(std::int64_t id, bool withData) const {
    std::lock_guard lock(mutex_);
    Statement query(db_, "SELECT project, number, fields FROM issues WHERE id = ?1;");
    if (!query) return std::nullopt;
    query.Bind(1, id);
    if (query.Step() != SQLITE_ROW) return std::nullopt;
    StoredIssue issue;
    issue.id = id;
    issue.project = query.Text(0);
    issue.key = issue.project + "-" + std::to_string(query.Int(1));
    issue.fieldsJson = query.Text(2);
    // Both forms return four columns in the same order, so one loop reads either. Ids grow with
    // each insert, so ordering by id lists attachments as they were added.
    Statement files(db_, withData
                             ? "SELECT id, file_name, content_type, data FROM attachments WHERE issue = ?1 ORDER BY id;"
                             : "SELECT id, file_name, content_type, '' FROM attachments WHERE issue = ?1 ORDER BY id;");
    if (!files) return std::nullopt;
    files.Bind(1, id);
    while (files.Step() == SQLITE_ROW) {
        issue.attachments.push_back({files.Int(0), files.Text(1), files.Text(2), files.Text(3)});
    }
    return issue;
}

// Looks up by the attachment's own id, as AddAttachment returned it, and loads the data as well.
std::optional<StoredAttachment> ServicesStore::Attachment(std::int64_t id) const {
    std::lock_guard lock(mutex_);
    Statement query(db_, "SELECT id, file_name, content_type, data FROM attachments WHERE id = ?1;");
    if (!query) return std::nullopt;
    query.Bind(1, id);
    if (query.Step() != SQLITE_ROW) return std::nullopt;
    return StoredAttachment{query.Int(0), query.Text(1), query.Text(2), query.Text(3)};
}

// In ascending order, which is the order of creation.
std::vector<std::int64_t> ServicesStore::IssueIds() const {
    std::lock_guard lock(mutex_);
    std::vector<std::int64_t> ids;
    Statement query(db_, "SELECT id FROM issues ORDER BY id;");
    if (!query) return ids;
    while (query.Step() == SQLITE_ROW) ids.push_back(query.Int(0));
    return ids;
}

}  // namespace scrivora
