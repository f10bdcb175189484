/*
 * Gives an entry window's key box a history action and hands the chosen record to the history
 * window. showRecordHistory checks the key and the "Tools" right, parks the request in a
 * function-local static, then opens the window registered under HistoryWindow. takeHistoryRequest
 * empties that slot as it returns it, so a request is read at most once.
 */
#include "recordhistory.h"

#include "guard.h"
#include "keybox.h"
#include "msg.h"
#include "registry.h"
#include "session.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>

namespace talwen {

namespace {

std::optional<HistoryRequest>& pending() {
    static std::optional<HistoryRequest> request;
    return request;
}

const QString Caption = QStringLiteral("Riwayat");

} // namespace

QAction* addRecordHistory(QLineEdit* keyBox, const QString& table) {
    auto* action =
        new QAction(QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView), Caption, keyBox);
    action->setObjectName(QStringLiteral("Riwayat"));
    action->setToolTip(QStringLiteral("Riwayat perubahan data ini"));
    // A box already sized to its longest key keeps that room for its text beside the button.
    const int room = insideButtonWidth(keyBox);
    keyBox->addAction(action, QLineEdit::TrailingPosition);
    if (keyBox->minimumWidth() > 0)
        keyBox->setMinimumWidth(keyBox->minimumWidth() + room);
    if (keyBox->maximumWidth() < QWIDGETSIZE_MAX)
        keyBox->setMaximumWidth(keyBox->maximumWidth() + room);
    QObject::connect(action, &QAction::triggered, keyBox, [keyBox, table] {
        // The key is read and trimmed each time the action fires, not when it was added.
        guarded([keyBox, table] { showRecordHistory(table, keyBox->text().trimmed()); });
    });
    keyBox->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(keyBox, &QWidget::customContextMenuRequested, keyBox,
                     [keyBox, action](const QPoint& at) {
                         // The menu is built for each request and deleted after exec returns; the
                         // action's parent is keyBox, so it outlives the menu.
                         QMenu* menu = keyBox->createStandardContextMenu();
                         menu->addSeparator();
                         menu->addAction(action);
                         menu->exec(keyBox->mapToGlobal(at));
                         delete menu;
                     });
    return action;
}

void showRecordHistory(const QString& table, const QString& key) {
    if (key.isEmpty() || key == QLatin1String("[Auto]")) {
        Msg::info(QStringLiteral("Data ini belum disimpan, jadi belum ada riwayatnya."));
        return;
    }
    if (!currentUserHasRight(QStringLiteral("Tools"))) {
        Msg::error(NoRightText);
        return;
    }
    // The request is parked before opening, since the opener shows the window modally and returns
    // only after it closes; when no such window exists it is dropped so a later opening finds no
    // stale request.
    pending() = HistoryRequest{table, key};
    if (!Windows::open(HistoryWindow)) {
        pending().reset();
        Msg::info(QStringLiteral("Riwayat perubahan belum tersedia di program ini."));
    }
}

std::optional<HistoryRequest> takeHistoryRequest() {
    std::optional<HistoryRequest> request;
    // Swapping leaves pending() empty, so a second call returns nothing.
    request.swap(pending());
    return request;
}

} // namespace talwen
