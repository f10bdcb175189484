#pragma once

#include <QString>
#include <optional>

class QAction;
class QLineEdit;

namespace talwen {

// What the change history window is asked to show when an entry window opens it for one record.
struct HistoryRequest {
    QString table;
    QString key;
};

// The name of the change history window in the window registry.
inline const QString HistoryWindow = QStringLiteral("TFRiwayat");

// Gives an entry window's key box the way to its record's history: a small "Riwayat" button
// inside the box and a "Riwayat" entry in its context menu. table is the table the key names
// (e.g. "detail_kk" for a member's NIJ). While the box holds no saved key ("[Auto]" or empty) the
// button says so instead.
QAction* addRecordHistory(QLineEdit* keyBox, const QString& table);

// Opens the history window on one record, for a user with the "Tools" right.
void showRecordHistory(const QString& table, const QString& key);

// For the history window: the record it was opened for, taken once.
std::optional<HistoryRequest> takeHistoryRequest();

} // namespace talwen
