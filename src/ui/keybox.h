#pragma once

#include "data/keys.h"

#include <QString>

class QLineEdit;

namespace talwen {

// The longest key of a series: its counter at the highest it can go. A key box wide enough for it
// shows every key of the series whole.
QString longestKey(const KeyRule& rule);

// Makes a box at least wide enough to show a text of this shape whole in the box's own font: each
// digit counts as the font's widest digit, so a key box sized from its series' longest key shows
// every key of the series.
void fitWidthToText(QLineEdit* box, const QString& longest);

// The width the buttons shown inside a box (a "Riwayat" action at its end) take from its text.
int insideButtonsWidth(const QLineEdit* box);
// The room one more such button takes.
int insideButtonWidth(const QLineEdit* box);

// Makes a box at least wide enough for a name of the register (in capitals, up to three parts) or
// for an address as the congregation writes it (street, number, RT/RW, village, town).
void fitWidthToName(QLineEdit* box);
void fitWidthToAddress(QLineEdit* box);

} // namespace talwen
