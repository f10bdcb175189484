/*
 * Builds a row of sunken label panels from a list of widths and sets or reads their texts by
 * index.
 */
#include "statuspanels.h"

#include <QHBoxLayout>

namespace talwen {

StatusPanels::StatusPanels(const QList<int>& widths, Qt::Alignment alignment, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (int width : widths) {
        auto* panel = new QLabel(this);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setAlignment(alignment | Qt::AlignVCenter);
        panel->setMinimumHeight(19);
        if (width > 0)
            panel->setFixedWidth(width);
        // A positive width fixes the panel; any other width gets stretch 1. With widths {80, -1,
        // 120}, the middle panel takes the remaining space.
        layout->addWidget(panel, width > 0 ? 0 : 1);
        m_panels << panel;
    }
}

void StatusPanels::setPanelText(int panel, const QString& text) {
    // An index outside the panels is ignored here, and panelText gives an empty text for it.
    if (panel >= 0 && panel < m_panels.size())
        m_panels[panel]->setText(text);
}

void StatusPanels::setPanelAlignment(int panel, Qt::Alignment alignment) {
    if (panel >= 0 && panel < m_panels.size())
        m_panels[panel]->setAlignment(alignment | Qt::AlignVCenter);
}

QString StatusPanels::panelText(int panel) const {
    return panel >= 0 && panel < m_panels.size() ? m_panels[panel]->text() : QString();
}

} // namespace talwen
