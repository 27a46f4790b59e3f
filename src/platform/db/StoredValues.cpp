#include "platform/db/StoredValues.h"

#include "platform/db/DbInternal.h"

namespace bv::db {

QVariant storedValue(const QVariant& value, const FieldDef& f) {
    return detail::storageValue(value, f);
}

QVariant readValue(const QVariant& stored, FieldType type) {
    return detail::typedValue(stored, type);
}

bool isStoredDateTime(QByteArrayView bytes) {
    return detail::isStoredDateTime(bytes.data(), int(bytes.size()));
}

void checkStoredRules(const FieldDef& f, const QVariant& stored) {
    detail::checkFieldRules(f, stored);
}

}  // namespace bv::db
