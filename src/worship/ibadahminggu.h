/*
 * Declares the Sunday service entry window, a ServiceEntryWindow with its own search action, and
 * its search window, which is tied to the Sunday printout.
 */
#pragma once

#include "serviceframe.h"
#include "worshipprint.h"
#include "worshipsearch.h"

namespace talwen {

// The record of a Sunday service.
class TFIbadahMinggu : public ServiceEntryWindow {
    Q_OBJECT
public:
    TFIbadahMinggu();
    void searchClick() override;
};

class TFCariIbadahMinggu : public WorshipSearchOf<TFIbadahMinggu, TFQRRepIbadahMinggu> {
    Q_OBJECT
public:
    TFCariIbadahMinggu();

protected:
    bool mayOpen(const TQuery* record) override;
};

} // namespace talwen
