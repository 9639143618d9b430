/*
 * Tests TreeNodes and LoadToTreeView. TreeNodes is one helper per tree, returned by TreeNodes::of.
 * It adds nodes by string key under a parent key and switches each node's picture from an
 * ImageList between normal, selected and expanded. LoadToTreeView sends one query on a
 * TestDatabase connection. It adds a branch node under a parent key, then one child per row, keyed
 * by the branch key plus the trimmed Code. The tests check the statement sent, child keys, texts
 * and order, the pictures shown, and what stays in the tree when loading throws.
 */
#include "tst_tree.h"

#include "db/DbError.h"
#include "db/Sql.h"
#include "support/TestDatabase.h"
#include "ui/LoadToTreeView.h"
#include "ui/TreeNodes.h"

#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QTreeWidget>

#include <stdexcept>

using namespace hk::ui;
using hk::db::Sql;
using hk::test::TestDatabase;

namespace {

// Ordered by ItemDesc, so children appear in that order, with a NULL ItemDesc sorting first.
const Sql stations(QStringLiteral("Select Code, ItemDesc, ItemDescription FROM Housekeeping..tbTreeTest ORDER BY ItemDesc"));

// Each row string is a ready VALUES list, pasted into an INSERT.
void seedStations(TestDatabase &db, const QStringList &rows)
{
    QStringList statements{"CREATE TABLE Housekeeping.tbTreeTest(Code TEXT, ItemDesc TEXT, ItemDescription TEXT)"};
    for (const QString &row : rows)
        statements << QStringLiteral("INSERT INTO Housekeeping.tbTreeTest VALUES (%1)").arg(row);
    db.seed(statements);
}

QIcon swatch(Qt::GlobalColor colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// Pictures told apart by their keys, so a test can see which one a node shows.
ImageList swatches()
{
    ImageList list;
    list.add(QStringLiteral("CloseFolder"), swatch(Qt::gray));
    list.add(QStringLiteral("OpenFolder"), swatch(Qt::yellow));
    list.add(QStringLiteral("Patient"), swatch(Qt::blue));
    list.add(QStringLiteral("Door"), swatch(Qt::darkRed));
    return list;
}

// Matches by QIcon cacheKey, which is equal only for copies of the same icon held in the list.
bool shows(const QTreeWidgetItem *node, const ImageList &images, const QString &picture)
{
    return node->icon(0).cacheKey() == images.icon(picture).cacheKey();
}

QStringList childKeys(const QTreeWidgetItem *node)
{
    QStringList keys;
    for (int i = 0; i < node->childCount(); ++i)
        keys << TreeNodes::key(node->child(i));
    return keys;
}

QStringList childTexts(const QTreeWidgetItem *node)
{
    QStringList texts;
    for (int i = 0; i < node->childCount(); ++i)
        texts << node->child(i)->text(0);
    return texts;
}

} // namespace

void TestTree::loadsBranch()
{
    TestDatabase db;
    // ' 12 ' is trimmed to key B12; the NULL row gives an empty text and comes first.
    seedStations(db, {"' 12 ', 'North Wing', 'North'", "'7', 'East Wing', 'East'", "'03', NULL, NULL"});
    QTreeWidget tree;
    TreeNodes *nodes = TreeNodes::of(&tree);
    const ImageList images = swatches();
    nodes->setImageList(images);
    // The picture triple is normal, selected, expanded. The test expects the new branch and its
    // children to follow it: closed folder, Patient when selected, open folder when expanded.
    nodes->add({}, QStringLiteral("A"), QStringLiteral("Patient List"), {"CloseFolder", "Patient", "OpenFolder"});
    // Discards the seeding statements, so the next comparison sees only the query.
    db.takeSent();

    LoadToTreeView(&tree, db.connection(), stations, QStringLiteral("B"), QStringLiteral("Station"), QStringLiteral("A"));

    QCOMPARE(db.takeSent(), QStringList{stations.text()});
    QTreeWidgetItem *branch = nodes->find(QStringLiteral("B"));
    QVERIFY(branch);
    QCOMPARE(branch->parent(), nodes->find(QStringLiteral("A")));
    QCOMPARE(branch->text(0), QStringLiteral("Station"));
    QVERIFY(shows(branch, images, "CloseFolder"));
    // Keys are "B" plus the trimmed Code, in query order: NULL, East Wing, North Wing.
    QCOMPARE(childKeys(branch), (QStringList{"B03", "B7", "B12"}));
    QCOMPARE(childTexts(branch), (QStringList{"", "East Wing", "North Wing"}));
    for (int i = 0; i < branch->childCount(); ++i)
        QVERIFY(shows(branch->child(i), images, "CloseFolder"));
    tree.setCurrentItem(branch->child(2));
    QVERIFY(shows(branch->child(2), images, "Patient"));
    branch->setExpanded(true);
    QVERIFY(shows(branch, images, "OpenFolder"));
}

void TestTree::branchLook()
{
    TestDatabase db;
    seedStations(db, {"'12', 'North Wing', 'North'"});
    QTreeWidget tree;
    TreeNodes *nodes = TreeNodes::of(&tree);
    const ImageList images = swatches();
    nodes->setImageList(images);
    nodes->add({}, QStringLiteral("A"), QStringLiteral("All Rooms"), {"CloseFolder", {}, "OpenFolder"});
    // The extra argument names the column for the child text and the selected picture, so the
    // child reads "North" and shows Door when selected.
    LoadToTreeView(&tree, db.connection(), stations, QStringLiteral("C"), QStringLiteral("Accomodation"),
                   QStringLiteral("A"), {QStringLiteral("ItemDescription"), QStringLiteral("Door")});
    QTreeWidgetItem *child = nodes->find(QStringLiteral("C12"));
    QVERIFY(child);
    QCOMPARE(child->text(0), QStringLiteral("North"));
    tree.setCurrentItem(child);
    QVERIFY(shows(child, images, "Door"));
}

void TestTree::emptyResultAddsNoChildren()
{
    TestDatabase db;
    seedStations(db, {});
    QTreeWidget tree;
    // An empty result still adds the branch, with no children.
    TreeNodes::of(&tree)->add({}, QStringLiteral("R"), QStringLiteral("Room Availability"), {"CloseFolder", {}, {}});
    LoadToTreeView(&tree, db.connection(), stations, QStringLiteral("E"), QStringLiteral("Station"), QStringLiteral("R"));
    QTreeWidgetItem *branch = TreeNodes::of(&tree)->find(QStringLiteral("E"));
    QVERIFY(branch);
    QCOMPARE(branch->childCount(), 0);
}

void TestTree::failureKeepsBranchAsFarAsItGot_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QStringList>("children");
    QTest::newRow("statement fails") << QStringList{"'1', 'North Wing', NULL"}
                                     << "Select Code, ItemDesc FROM Housekeeping..tbNoSuchTable" << QStringList{};
    QTest::newRow("column missing") << QStringList{"'1', 'North Wing', NULL"}
                                    << "Select Code AS StationID, ItemDesc FROM Housekeeping..tbTreeTest" << QStringList{};
    // ' 1' trims to the same key as '1'. East Wing is added as B1, North Wing then throws, so West
    // is never reached.
    QTest::newRow("duplicate code") << QStringList{"'1', 'East Wing', NULL", "' 1', 'North Wing', NULL", "'2', 'West', NULL"}
                                    << "Select Code, ItemDesc FROM Housekeeping..tbTreeTest ORDER BY ItemDesc"
                                    << QStringList{"B1"};
}

void TestTree::failureKeepsBranchAsFarAsItGot()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, statement);
    QFETCH(QStringList, children);
    TestDatabase db;
    seedStations(db, rows);
    QTreeWidget tree;
    TreeNodes::of(&tree)->add({}, QStringLiteral("A"), QStringLiteral("Patient List"), {"CloseFolder", {}, {}});
    bool failed = false;
    // Any std::exception counts. In every row, branch B must still exist with the children added
    // before the failure.
    try {
        LoadToTreeView(&tree, db.connection(), Sql(statement), QStringLiteral("B"), QStringLiteral("Station"),
                       QStringLiteral("A"));
    } catch (const std::exception &) {
        failed = true;
    }
    QVERIFY(failed);
    QTreeWidgetItem *branch = TreeNodes::of(&tree)->find(QStringLiteral("B"));
    QVERIFY(branch);
    QCOMPARE(childKeys(branch), children);
}

void TestTree::picturesFollowSelectionAndExpansion()
{
    QTreeWidget tree;
    TreeNodes *nodes = TreeNodes::of(&tree);
    const ImageList images = swatches();
    nodes->setImageList(images);
    // Selected and expanded both show OpenFolder on this node.
    QTreeWidgetItem *root = nodes->add({}, QStringLiteral("R"), QStringLiteral("Room Availability"),
                                       {"CloseFolder", "OpenFolder", "OpenFolder"});
    QTreeWidgetItem *other = nodes->add({}, QStringLiteral("S"), QStringLiteral("Room Status"), {"CloseFolder", {}, {}});
    nodes->add(QStringLiteral("R"), QStringLiteral("E"), QStringLiteral("Station"), {"CloseFolder", {}, {}});
    QVERIFY(shows(root, images, "CloseFolder"));
    tree.setCurrentItem(root);
    QVERIFY(shows(root, images, "OpenFolder"));
    // Selecting another node puts root back on its normal picture.
    tree.setCurrentItem(other);
    QVERIFY(shows(root, images, "CloseFolder"));
    QVERIFY(shows(other, images, "CloseFolder"));
    root->setExpanded(true);
    QVERIFY(shows(root, images, "OpenFolder"));
    root->setExpanded(false);
    QVERIFY(shows(root, images, "CloseFolder"));
}

void TestTree::keysAreUnique()
{
    QTreeWidget tree;
    TreeNodes *nodes = TreeNodes::of(&tree);
    nodes->add({}, QStringLiteral("A"), QStringLiteral("Patient List"));
    // A duplicate key, an unknown parent key and an unknown picture name each throw
    // invalid_argument. None of them leaves a node behind, and TreeNodes::of keeps returning the
    // same helper.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, nodes->add({}, QStringLiteral("A"), QStringLiteral("again")));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             nodes->add(QStringLiteral("Z"), QStringLiteral("B"), QStringLiteral("orphan")));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             nodes->add({}, QStringLiteral("C"), QStringLiteral("bad picture"), {"NoSuchPicture", {}, {}}));
    QCOMPARE(tree.topLevelItemCount(), 1);
    QCOMPARE(TreeNodes::of(&tree), nodes);
}
