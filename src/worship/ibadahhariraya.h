#pragma once

#include "serviceframe.h"
#include "worshipprint.h"
#include "worshipsearch.h"

namespace talwen {

// The record of a church-feast service or another special service.
class TFIbadahHariRayaGerejawi : public ServiceEntryWindow {
    Q_OBJECT
public:
    TFIbadahHariRayaGerejawi();
    void searchClick() override;

    static QStringList serviceKinds();

protected:
    void resetMore() override;
};

class TFCariIbadahHariRayaGerejawi
    : public WorshipSearchOf<TFIbadahHariRayaGerejawi, TFQRRepIbadahHariRayaGerejawi> {
    Q_OBJECT
public:
    TFCariIbadahHariRayaGerejawi();

protected:
    bool mayOpen(const TQuery* record) override;
};

} // namespace talwen
