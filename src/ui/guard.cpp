/*
 * Runs one action and turns database, conversion and refusal errors, or any standard exception,
 * into an error box. It returns whether the action finished; other exception types still
 * propagate.
 */
#include "guard.h"

#include "data/dberror.h"
#include "data/loadedrecord.h"
#include "msg.h"

#include <exception>

namespace talwen {

bool guarded(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const DbError& e) {
        Msg::error(e.text());
    } catch (const ConversionError& e) {
        Msg::error(e.text());
    } catch (const Refused& e) {
        Msg::error(e.text());
    } catch (const std::exception& e) {
        Msg::error(QString::fromLocal8Bit(e.what()));
    }
    return false;
}

} // namespace talwen
