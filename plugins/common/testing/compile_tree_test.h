// A fixture for the compile tests of the real plug-ins: a project root in a folder of the
// test's own, one group of the plug-in under it and one file object in the group, compiled
// and looked at through the recording compiler's record.
#pragma once

#include <memory>
#include <string>

#include "host/zyrbase/compile_info.h"
#include "host/zyrbase/dob_file.h"
#include "host/zyrbase/dob_root.h"
#include "plugins/common/testing/compile_files.h"
#include "plugins/common/testing/plugins_fixture.h"
#include "plugins/common/zyr_compiler_group.h"

class CompileTreeTest : public PluginsTest {
 protected:
  // The project "demo.lpj" in the folder, its targets in its subfolder lpszOutput; the group
  // and the file made by the records of the classes named, the file's name, ID and ID name
  // set. False (after a failure) when the plug-ins did not load.
  bool MakeTree(const char* lpszOutput, const char* lpszGroupClass, const char* lpszFileClass,
                const char* lpszName, int nID, const char* lpszIDName) {
    PluginsTest::SetUp();
    if (HasFatalFailure()) return false;
    m_pRoot = std::make_unique<CDObRoot>();
    m_pRoot->m_strProjectFilename = (m_folder / "demo.lpj").c_str();
    m_pRoot->m_strOutputFolder = lpszOutput;
    m_pGroup = NewObject<CZyrCompilerGroup>(lpszGroupClass).release();
    m_pFile = NewObject<CDObFile>(lpszFileClass).release();
    m_pRoot->AddChild(m_pGroup);
    m_pGroup->AddChild(m_pFile);
    m_pFile->m_strName = lpszName;
    m_pFile->m_nID = nID;
    m_pFile->m_strIDName = lpszIDName;
    return true;
  }
  void TearDown() override { m_pRoot.reset(); }

  // The group's compiler the recording one, its general parameters the record file and the
  // mode asked for.
  void UseRecordingCompiler(const std::string& mode) {
    m_pGroup->m_strCompilerExe = TestCompilerPath().c_str();
    UseMode(mode);
  }
  void UseMode(const std::string& mode) {
    m_pGroup->m_strCompilerArgs = ("-record " + Record() + " -mode " + mode).c_str();
  }
  // The file's compile, after the messages, the record and the root's registrations are
  // cleared; the outcome it leaves in its compile context goes to m_outcome.
  enumOK Compile(BOOL bRebuild = FALSE) {
    m_host.m_messages.clear();
    ::DeleteFileA(Record().c_str());
    m_pRoot->ClearLinkResources();
    CCompileInfo info;
    info.RebuildAll = bRebuild;
    const enumOK result = m_pFile->Compile(&info);
    m_outcome = info.m_outcome;
    return result;
  }
  std::string Record() const { return m_folder / "record.txt"; }
  // The command line the compiler received; "" when it did not run.
  std::string CommandLine() const {
    std::string text = ReadWholeFile(Record());
    return text == "<missing>" ? "" : text.substr(0, text.find('\n'));
  }
  // True when the file, and nothing else, is registered for the link.
  bool Registered() const {
    const auto& links = m_pRoot->GetLinkResources();
    return links.size() == 1 && links[0] == m_pFile;
  }

  CompileFolder m_folder{"plugin_compile"};
  std::unique_ptr<CDObRoot> m_pRoot;
  CZyrCompilerGroup* m_pGroup = nullptr;  // owned by the tree
  CDObFile* m_pFile = nullptr;
  zyrbase::CompileOutcome m_outcome;  // of the last Compile
};
