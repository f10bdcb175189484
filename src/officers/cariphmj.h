#pragma once

#include "officerframe.h"

namespace talwen {

// Lists the board seats with their holders' names; deletes a seat (by its term and period) or
// hands it back to the board window.
class TFCariPHMJ : public OfficerSearchWindow {
    Q_OBJECT
public:
    TFCariPHMJ();

protected:
    void handBack(const TQuery* record) override;
};

} // namespace talwen
