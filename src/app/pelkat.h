#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace talwen {

class TDM;

// The category ministry a member belongs to by age (difference of calendar years), marital state
// and sex. No value means the rules leave the member's category as it is. Texts compare exactly,
// letter case included.
std::optional<QString> pelkatFor(int age, const QString& nikah, const QString& sex);

// Feedback of a running assignment: started() once with the number of members (not called when
// there are none), advanced() once per member with its 1-based position.
struct PelkatProgress {
    std::function<void(int count)> started;
    std::function<void(int position)> advanced;
};

// Recomputes the category of every member, in the order of detail_kk.id, and writes the changed
// ones. All writes of a run form one transaction: a failure leaves every member as before. The
// updates go out in batches, so a run over a large register costs a few hundred statements and a
// single commit instead of one committed statement per member. Returns the number of members whose
// category changed; throws DbError on failure.
int runPelkatAssignment(const PelkatProgress& progress = {});

// Marks the day's assignment as taken by this workstation. True for the first login of the day
// (the day's marker row was written now); false when it was marked already, also by another
// workstation a moment ago. Throws DbError when the marker cannot be read or written.
bool claimDailyAssignment(const QDate& day, TDM* dm = nullptr);

} // namespace talwen
