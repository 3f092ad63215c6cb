/*
 * Checks the class records of the library itself and of a test module loaded at run time. The
 * fixture loads the module and joins it to the chain before each test that looks up the module's
 * classes by name; the test of the library's own records does without it. Created objects are
 * checked by the address of their record and by the members their constructors set.
 */
#include "platform/afx/cf_class_record.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "platform/afx/cf_cmd_target.h"
#include "platform/afx/cf_dyn_link_library.h"
#include "platform/afx/test_module/module_loader.h"
#include "platform/afx/test_module/module_shapes.h"

namespace {

class ClassRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failure here leaves SetUp before Join and skips the test body, so no test runs without the
    // module.
    ASSERT_NE(m_module.Handle(), nullptr) << m_module.Error();
    m_module.Join();
  }
  // A member of the fixture, so it outlives the objects that a test body creates from the module's
  // classes and holds in local pointers.
  TestModuleLoader m_module;
};

const CfClassRecord* Named(const char* pszName) { return CfClassRecord::FromName(pszName); }

TEST(LibraryClassRecords, DescribeTheLibrarysOwnClasses) {
  const CfClassRecord* pObject = CF_CLASS(CfObject);
  EXPECT_STREQ(pObject->m_lpszClassName, "CfObject");
  EXPECT_EQ(pObject->GetBaseClass(), nullptr);
  // Together with the next line this climbs the whole chain: CfDynLinkLibrary, CfCmdTarget,
  // CfObject, then nullptr.
  EXPECT_EQ(CF_CLASS(CfCmdTarget)->GetBaseClass(), pObject);
  EXPECT_EQ(CF_CLASS(CfDynLinkLibrary)->GetBaseClass(), CF_CLASS(CfCmdTarget));
  EXPECT_EQ(CF_CLASS(CfDynLinkLibrary)->m_nObjectSize,
            static_cast<int>(sizeof(CfDynLinkLibrary)));
  EXPECT_EQ(CF_CLASS(CfDynLinkLibrary)->m_wSchema, 0xFFFFu);
  EXPECT_EQ(Named("CfCmdTarget"), CF_CLASS(CfCmdTarget));
}

struct KindCase {
  const char* pszClass;
  const char* pszKind;
  bool bIsKind;
};

// GoogleTest picks this up for the parameter of a failing case, which it would otherwise print as
// raw bytes.
void PrintTo(const KindCase& c, std::ostream* os) {
  *os << c.pszClass << (c.bIsKind ? " is a " : " is no ") << c.pszKind;
}

class KindTest : public ClassRecordTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(KindTest, CreatedObjectsKnowTheirKindThroughEveryLevel) {
  const KindCase& c = GetParam();
  std::unique_ptr<CfObject> pObject(CfClassRecord::CreateObject(c.pszClass));
  ASSERT_NE(pObject, nullptr);
  // The root's record comes straight from its class, the others by name; the assertion below keeps
  // a failed lookup from passing as "is no kind of".
  const CfClassRecord* pKind =
      std::string(c.pszKind) == "CfObject" ? CF_CLASS(CfObject) : Named(c.pszKind);
  ASSERT_NE(pKind, nullptr);
  EXPECT_EQ(pObject->IsKindOf(pKind) != FALSE, c.bIsKind);
}

// CTestRing is asked about itself and each level above it: CTestCircle, CTestShape, CfObject. The
// false cases ask about a side branch (CTestOutline also derives from CTestShape), about a class
// further down, and about a library class outside the branch.
INSTANTIATE_TEST_SUITE_P(ThreeLevels, KindTest,
                         ::testing::Values(KindCase{"CTestRing", "CTestRing", true},
                                           KindCase{"CTestRing", "CTestCircle", true},
                                           KindCase{"CTestRing", "CTestShape", true},
                                           KindCase{"CTestRing", "CfObject", true},
                                           KindCase{"CTestRing", "CTestOutline", false},
                                           KindCase{"CTestCircle", "CTestRing", false},
                                           KindCase{"CTestShape", "CTestCircle", false},
                                           KindCase{"CTestShape", "CfCmdTarget", false}));

TEST_F(ClassRecordTest, CreatesByRecordAndByNameAnObjectOfExactlyThatClass) {
  const CfClassRecord* pCircle = Named("CTestCircle");
  ASSERT_NE(pCircle, nullptr);
  EXPECT_TRUE(pCircle->IsCreatable());
  // The size recorded inside the module must equal the size this test compiles for the same class.
  EXPECT_EQ(pCircle->m_nObjectSize, static_cast<int>(sizeof(CTestCircle)));
  EXPECT_EQ(pCircle->m_wSchema, 0xFFFFu);
  EXPECT_EQ(pCircle->GetBaseClass(), Named("CTestShape"));

  std::unique_ptr<CfObject> pByRecord(pCircle->CreateObject());
  std::unique_ptr<CfObject> pByName(CfClassRecord::CreateObject("CTestCircle"));
  for (CfObject* pObject : {pByRecord.get(), pByName.get()}) {
    ASSERT_NE(pObject, nullptr);
    // Stricter than IsKindOf, which a class derived from CTestCircle would satisfy too.
    EXPECT_EQ(pObject->GetRuntimeClass(), pCircle);
    // The constructors of every level ran.
    EXPECT_EQ(static_cast<CTestCircle*>(pObject)->m_nCorners, 0);
    EXPECT_EQ(static_cast<CTestCircle*>(pObject)->m_dRadius, 1.5);
  }
  EXPECT_NE(pByRecord, pByName);
}

TEST_F(ClassRecordTest, ANonCreatableRecordAnswersNoObject) {
  const CfClassRecord* pOutline = Named("CTestOutline");
  ASSERT_NE(pOutline, nullptr);
  EXPECT_FALSE(pOutline->IsCreatable());
  EXPECT_EQ(pOutline->CreateObject(), nullptr);
  // By name the record is found, but it has no creation function, so the answer is the same as for
  // an unknown class.
  EXPECT_EQ(CfClassRecord::CreateObject("CTestOutline"), nullptr);
  EXPECT_EQ(pOutline->m_wSchema, 0xFFFFu);
  // Kinship needs only the base link, so it works for a class that cannot be created.
  EXPECT_TRUE(pOutline->IsDerivedFrom(Named("CTestShape")));
}

TEST_F(ClassRecordTest, NamesAreExactAndUnknownOnesFindNothing) {
  for (const char* pszName : {"ctestring", "CTestRing ", "CTest", "", "CNoSuchClass"}) {
    EXPECT_EQ(Named(pszName), nullptr) << '"' << pszName << '"';
    EXPECT_EQ(CfClassRecord::CreateObject(pszName), nullptr) << '"' << pszName << '"';
  }
  // FromName hands the pointer on unchecked, so it is CfFindClass that has to accept null.
  EXPECT_EQ(Named(nullptr), nullptr);
}

}  // namespace
