#pragma once

// A control array (Text1(0) .. Text1(46)): widgets of one kind under one name,
// reached by index. Each element's Qt objectName is "Name(i)", and it carries
// the dynamic properties "arrayName" and "index".

#include <QString>
#include <QVariant>
#include <QVector>
#include <QWidget>

namespace bv::ui {

template <typename W>
class ControlArray {
public:
    explicit ControlArray(QString name = {}) : name_(std::move(name)) {}

    // Creates element `index` (growing the array) with `parent`.
    W* create(int index, QWidget* parent) {
        auto* w = new W(parent);
        add(index, w);
        return w;
    }
    void add(int index, W* widget) {
        if (index >= items_.size())
            items_.resize(index + 1, nullptr);
        items_[index] = widget;
        widget->setObjectName(QStringLiteral("%1(%2)").arg(name_).arg(index));
        widget->setProperty("arrayName", name_);
        widget->setProperty("index", index);
    }

    W* operator()(int index) const { return at(index); }
    W* operator[](int index) const { return at(index); }
    W* at(int index) const { return (index >= 0 && index < items_.size()) ? items_[index] : nullptr; }
    int size() const { return int(items_.size()); }
    const QString& name() const { return name_; }
    // Index of a widget of this array, -1 when it is not one.
    int indexOf(const QObject* w) const {
        for (int i = 0; i < items_.size(); ++i)
            if (items_[i] == w)
                return i;
        return -1;
    }

private:
    QString name_;
    QVector<W*> items_;
};

}  // namespace bv::ui
