// Keeps the image archive's accepted drawings in SQLite.
#include "tools/services/ArchiveStore.h"

#include <sqlite3.h>

#include <stdexcept>

#include "tools/services/SqliteStatement.h"

namespace scrivora {

// Opens the archive's database, creates its one table if missing, and then serves inserts and full
// reads over a single connection. That connection lives as long as the object: the constructor
// opens it and the destructor closes it. Add and All share it under one mutex, held for the whole
// call, so a read never sees the table halfway through another thread's insert made here.
ArchiveStore::ArchiveStore(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        sqlite3_close(db_);
        throw std::runtime_error("cannot open the image archive's database " + path);
    }
    ConfigureConnection(db_);
    if (sqlite3_exec(db_,
                     "CREATE TABLE IF NOT EXISTS archive_images (id INTEGER PRIMARY KEY AUTOINCREMENT, word TEXT NOT "
                     "NULL, language INTEGER NOT NULL, mode INTEGER NOT NULL, strokes INTEGER NOT NULL, body BLOB NOT "
                     "NULL);",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        // A constructor that throws never reaches the destructor, so the connection has to be
        // closed here before the exception leaves.
        sqlite3_close(db_);
        throw std::runtime_error("cannot create the image archive's table in " + path);
    }
}

ArchiveStore::~ArchiveStore() { sqlite3_close(db_); }

// The id in the argument is ignored: SQLite assigns it, and AUTOINCREMENT never hands out a
// deleted row's id again. False means the insert did not finish.
bool ArchiveStore::Add(const ArchivedImage& image) {
    std::lock_guard lock(mutex_);
    Statement insert(db_,
                     "INSERT INTO archive_images (word, language, mode, strokes, body) VALUES (?1, ?2, ?3, ?4, ?5);");
    insert.Bind(1, image.word);
    insert.Bind(2, image.language);
    insert.Bind(3, image.gameMode);
    insert.Bind(4, image.strokes);
    insert.BindBlob(5, image.body);
    return insert.Step() == SQLITE_DONE;
}

std::vector<ArchivedImage> ArchiveStore::All() const {
    std::lock_guard lock(mutex_);
    std::vector<ArchivedImage> images;
    // Ids grow with each insert, so this order is the order of arrival.
    Statement select(db_, "SELECT id, word, language, mode, strokes, body FROM archive_images ORDER BY id;");
    while (select.Step() == SQLITE_ROW) {
        ArchivedImage image;
        image.id = select.Int(0);
        image.word = select.Text(1);
        image.language = select.Int(2);
        image.gameMode = select.Int(3);
        image.strokes = select.Int(4);
        image.body = select.Text(5);
        images.push_back(std::move(image));
    }
    return images;
}

}  // namespace scrivora
