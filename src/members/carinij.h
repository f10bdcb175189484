#pragma once

#include "memberpicker.h"
#include "namesearch.h"
#include "ui/pickerframe.h"

#include <optional>

namespace talwen {

// The member picker: a small borderless search box that lists members by name as the user types
// and writes the chosen member into the calling window, as the caller's request says.
class TFCariNIJ : public PickerFrame {
    Q_OBJECT
public:
    explicit TFCariNIJ(QWidget* parent = nullptr);

    // Shows the picker modally for one caller. True when "Pilih" wrote into the caller.
    bool pick(const MemberPick& request);

protected:
    QString openingPrompt() const override;
    void prepareSearch(TQuery* q, const QString& namePattern) override;
    int searchPageRows() const override;
    bool choose(TQuery* list) override;

private:
    std::optional<MemberPick> m_request;
    MemberNameSearch m_nameSearch;
};

} // namespace talwen
