#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "platform/ui/ControlArray.h"

using bv::ui::ControlArray;

TEST(ControlArray, ElementsAreNamedIndexedAndFoundFromTheirEvents) {
    QWidget form;
    ControlArray<QLineEdit> text1(QStringLiteral("Text1"));
    for (int i = 0; i <= 46; ++i) text1.create(i, &form);
    ASSERT_EQ(text1.size(), 47);
    EXPECT_EQ(text1(5)->objectName(), QStringLiteral("Text1(5)"));
    EXPECT_EQ(text1[46]->property("arrayName").toString(), QStringLiteral("Text1"));
    EXPECT_EQ(text1[46]->property("index").toInt(), 46);
    EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("Text1(46)")), text1(46));
    EXPECT_EQ(text1.at(-1), nullptr);
    EXPECT_EQ(text1.at(47), nullptr);
    EXPECT_EQ(text1.indexOf(&form), -1);

    // One handler for the whole array, told the index by the sender.
    QList<int> edited;
    for (int i = 0; i < text1.size(); ++i)
        QObject::connect(text1(i), &QLineEdit::textEdited, &form,
                         [&, i] { edited.append(text1.indexOf(text1(i))); });
    form.show();
    QTest::keyClicks(text1(7), QStringLiteral("EA"));
    QTest::keyClicks(text1(0), QStringLiteral("1"));
    EXPECT_EQ(edited, QList<int>({7, 7, 0}));
    EXPECT_EQ(text1(7)->text(), QStringLiteral("EA"));
}

TEST(ControlArray, AddingPastTheEndLeavesGapsEmpty) {
    QWidget form;
    ControlArray<QLineEdit> text2(QStringLiteral("Text2"));
    auto* box = new QLineEdit(&form);
    text2.add(3, box);
    EXPECT_EQ(text2.size(), 4);
    EXPECT_EQ(text2(1), nullptr);
    EXPECT_EQ(text2(3), box);
    EXPECT_EQ(text2.indexOf(box), 3);
    EXPECT_EQ(box->objectName(), QStringLiteral("Text2(3)"));
}
