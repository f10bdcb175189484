#pragma once

#include "officerframe.h"

namespace talwen {

// Lists the elder and deacon terms with their members' names; deletes a term or hands it back to
// the elders window.
class TFCariMajelis : public OfficerSearchWindow {
    Q_OBJECT
public:
    TFCariMajelis();

protected:
    void handBack(const TQuery* record) override;
};

} // namespace talwen
