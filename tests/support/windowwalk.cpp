/*
 * Opens a menu window through the modal hook: pickers are answered by pick() or pickFirstAccepted,
 * the first modal window whose class name matches is shown and handed to visit(), and any other
 * modal window goes to other() or gets 0 back at once.
 */
#include "windowwalk.h"

#include "fixtures.h"

#include "data/dm.h"
#include "ui/pickerframe.h"
#include "ui/registry.h"

#include <algorithm>

namespace talwen::test {

QString className(const QObject* w) {
    return QString::fromLatin1(w->metaObject()->className()).section(QStringLiteral("::"), -1);
}

void pickFirstAccepted(PickerFrame* picker) {
    typeAndSearch(picker, QString());
    // At most twenty rows of DM->Q4 are tried; if none is accepted, the picker's result stays as
    // it was.
    for (int row = 0; row < std::min(DM->Q4->recordCount(), 20); ++row) {
        DM->Q4->setRecNo(row);
        picker->Button1Click();
        if (picker->result() == QDialog::Accepted)
            return;
    }
}

bool WindowWalk::open(const QString& name) const {
    bool reached = false;
    TalwenWindow::setModalHook([&](TalwenWindow* w) {
        if (auto* picker = qobject_cast<PickerFrame*>(w)) {
            if (pick)
                return pick(picker);
            pickFirstAccepted(picker);
            return picker->result();
        }
        // Once reached is set, later openings of the same class are treated like any other window.
        if (className(w) != name || reached)
            return other ? other(w) : 0;
        reached = true;
        w->show();
        if (visit)
            visit(w);
        w->hide();
        return 0;
    });
    const bool known = Windows::open(name);
    TalwenWindow::setModalHook({});
    return known && reached;
}

} // namespace talwen::test
