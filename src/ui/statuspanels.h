#pragma once

#include <QLabel>
#include <QList>
#include <QWidget>

namespace talwen {

// A status bar of fixed panels, each a framed, centred (or left-aligned) text.
class StatusPanels : public QWidget {
    Q_OBJECT
public:
    // widths: one entry per panel; -1 stretches.
    explicit StatusPanels(const QList<int>& widths, Qt::Alignment alignment = Qt::AlignCenter,
                          QWidget* parent = nullptr);

    void setPanelText(int panel, const QString& text);
    // One panel aligned apart from the others (a right-aligned count next to a left-aligned hint).
    void setPanelAlignment(int panel, Qt::Alignment alignment);
    QString panelText(int panel) const;
    int panelCount() const { return int(m_panels.size()); }

private:
    QList<QLabel*> m_panels;
};

} // namespace talwen
