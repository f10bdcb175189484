#pragma once

#include "ui/dialogs.h"
#include "ui/msg.h"

#include <QList>
#include <QPair>
#include <QStringList>

namespace talwen::test {

// Outside a MsgRecorder a test never meets a real message box: a message nobody records stops the
// test program at once and names the text, instead of waiting for a click that never comes.
void refuseUnrecordedMessages();

// Records every message box instead of showing it and answers confirmations from a queue
// (Yes when the queue is empty). Puts the refusal of unrecorded messages back when it goes.
class MsgRecorder {
public:
    MsgRecorder();
    ~MsgRecorder();

    QList<QPair<Msg::Kind, QString>> messages;
    QList<bool> answers;

    QStringList texts() const;
    QString last() const;
    bool contains(const QString& text) const { return texts().contains(text); }
    void clear() { messages.clear(); }
};

// Answers the file choosers with a fixed path (empty: the user cancelled).
class FileDialogAnswer {
public:
    explicit FileDialogAnswer(const QString& path);
    ~FileDialogAnswer();
    void set(const QString& path) { m_path = path; }

private:
    QString m_path;
};

} // namespace talwen::test
