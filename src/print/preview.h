#pragma once

#include "print/page.h"
#include "print/report.h"

#include <functional>
#include <memory>

class QWidget;

namespace talwen::print {

// The modal print preview of the system, from which the user pages through a printout, prints it
// or saves it as PDF.
namespace Preview {

// Shows the pages modally and returns when the user closes the preview.
void show(const Document& document, QWidget* parent = nullptr);
// The same for pages still being laid out: the first page shows at once, the others are laid out
// while the user looks at it, or when they are asked for.
void show(std::unique_ptr<Pager> pager, QWidget* parent = nullptr);

// Tests take over the preview: the hook receives the laid-out pages instead of a dialog being
// shown. An empty hook restores the real preview.
using Hook = std::function<void(const Document&)>;
void setHook(Hook hook);

} // namespace Preview
} // namespace talwen::print
