/*
 * Tests the offering and the receiving side of OLE data against each other within one process,
 * without a real drag. The first test calls the source's IDataObject directly and checks the
 * result codes, the copies and the enumeration. The second reads through CfOleDataObject and
 * follows the reference from Attach to Detach. The last one covers the need for an application
 * before OLE can be used.
 */
#include "platform/afx/cf_ole_data_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/afx/cf_global_memory.h"
#include "platform/afx/cf_ole_data_object.h"
#include "platform/afx/testing/recording_app.h"

namespace {

CLIPFORMAT Format(const char* lpszName) {
  return static_cast<CLIPFORMAT>(RegisterClipboardFormatA(lpszName));
}

// The length comes from GlobalSize and not from a terminator, so zero bytes within the data are
// kept and compared. The block stays the caller's to free.
std::string BytesOf(HGLOBAL hGlobal) {
  std::string bytes(static_cast<const char*>(GlobalLock(hGlobal)), GlobalSize(hGlobal));
  GlobalUnlock(hGlobal);
  return bytes;
}

TEST(OleDataSource, OffersItsDataInTheRegisteredFormatsAndNoOther) {
  CLIPFORMAT cfColor = Format("Zor RGB Color");
  CLIPFORMAT cfResource = Format("Zor Project Resource");
  ASSERT_NE(cfColor, 0);
  EXPECT_EQ(Format("Zor RGB Color"), cfColor) << "one format per name";
  const int kColor[3] = {-56, 100, -1};  // 200, 100, 255 as signed bytes
  CfOleDataSource source;
  EXPECT_TRUE(source.IsEmpty());
  ASSERT_TRUE(source.CacheData(cfColor, kColor, sizeof(kColor)));
  // The source owns this block from here on, so the test does not free it.
  source.CacheGlobalData(cfResource, CfGlobalFromBytes("12345678", 8));
  EXPECT_FALSE(source.IsEmpty());
  IDataObject* pData = source.GetDataObject();

  FORMATETC format = {cfColor, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  EXPECT_EQ(pData->QueryGetData(&format), S_OK);
  FORMATETC other = {CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  EXPECT_EQ(pData->QueryGetData(&other), DV_E_FORMATETC);
  // The format is known and only the medium is wrong, which separates DV_E_TYMED from the
  // DV_E_FORMATETC above.
  FORMATETC file = {cfColor, nullptr, DVASPECT_CONTENT, -1, TYMED_FILE};
  EXPECT_EQ(pData->QueryGetData(&file), DV_E_TYMED);

  // Each receiver gets a copy of its own.
  STGMEDIUM medium = {};
  ASSERT_EQ(pData->GetData(&format, &medium), S_OK);
  EXPECT_EQ(medium.tymed, static_cast<DWORD>(TYMED_HGLOBAL));
  EXPECT_EQ(medium.pUnkForRelease, nullptr);
  // Three ints of four bytes make the 12 bytes compared. The value 100 alone brings three zero
  // bytes, so a comparison as C text would end too early.
  EXPECT_EQ(BytesOf(medium.hGlobal), std::string(reinterpret_cast<const char*>(kColor), 12));
  GlobalFree(medium.hGlobal);
  // The refusal comes before the medium is touched, so the freed handle still in it does no harm.
  EXPECT_EQ(pData->GetData(&other, &medium), DV_E_FORMATETC);

  // Into memory of the receiver's, when it is large enough.
  format.cfFormat = cfResource;
  STGMEDIUM here = {TYMED_HGLOBAL, {nullptr}, nullptr};
  // Four bytes cannot take the eight of "12345678"; the block of eight further down just fits.
  here.hGlobal = GlobalAlloc(GMEM_MOVEABLE, 4);
  EXPECT_EQ(pData->GetDataHere(&format, &here), STG_E_MEDIUMFULL);
  GlobalFree(here.hGlobal);
  here.hGlobal = GlobalAlloc(GMEM_MOVEABLE, 8);
  EXPECT_EQ(pData->GetDataHere(&format, &here), S_OK);
  EXPECT_EQ(BytesOf(here.hGlobal), "12345678");
  GlobalFree(here.hGlobal);

  IEnumFORMATETC* pEnum = nullptr;
  ASSERT_EQ(pData->EnumFormatEtc(DATADIR_GET, &pEnum), S_OK);
  FORMATETC listed[3] = {};
  ULONG nListed = 0;
  // Asks for one more than the two formats offered, so the short count must come with S_FALSE.
  EXPECT_EQ(pEnum->Next(3, listed, &nListed), S_FALSE);
  ASSERT_EQ(nListed, 2u);
  EXPECT_EQ(listed[0].cfFormat, cfColor);
  EXPECT_EQ(listed[1].cfFormat, cfResource);
  EXPECT_EQ(listed[1].tymed, static_cast<DWORD>(TYMED_HGLOBAL));
  // Gives back the only reference, which deletes the enumerator.
  pEnum->Release();
  EXPECT_EQ(pData->SetData(&format, &medium, FALSE), E_NOTIMPL);

  source.Empty();
  EXPECT_TRUE(source.IsEmpty());
  // The interface pointer stays usable after Empty, since it belongs to the source and not to the
  // data.
  EXPECT_EQ(pData->QueryGetData(&format), DV_E_FORMATETC);
}

TEST(OleDataObject, TellsWhichFormatsAreOfferedAndCopiesTheirData) {
  CLIPFORMAT cfColor = Format("Zor RGB Color");
  CLIPFORMAT cfResource = Format("Zor Project Resource");
  CfOleDataSource source;
  source.CacheData(cfColor, "rgb", 3);
  CfOleDataObject received;
  // Asking before Attach must answer without calling through a null interface.
  EXPECT_FALSE(received.IsDataAvailable(cfColor)) << "nothing attached";
  EXPECT_EQ(received.GetGlobalData(cfColor), nullptr);
  received.Attach(source.GetDataObject());
  EXPECT_TRUE(received.IsDataAvailable(cfColor));
  // The format is registered but not offered by this source, so registration alone must not count
  // as available.
  EXPECT_FALSE(received.IsDataAvailable(cfResource));
  EXPECT_EQ(received.GetGlobalData(cfResource), nullptr);
  HGLOBAL hData = received.GetGlobalData(cfColor);
  ASSERT_NE(hData, nullptr);
  EXPECT_EQ(BytesOf(hData), "rgb");
  GlobalFree(hData);
  EXPECT_EQ(received.Detach(), source.GetDataObject());
  EXPECT_EQ(received.GetIDataObject(), nullptr);
  source.GetDataObject()->Release();  // the reference Attach took, which Detach handed over
}

TEST(OleDataSource, AnApplicationInitialisesOleOnceAndADragNeedsOne) {
  {
    CfOleDataSource source;
    source.CacheData(Format("Zor RGB Color"), "rgb", 3);
    // CfGetApp has no application to return yet, so DoDragDrop gives up before it enters the drag
    // loop, which would wait for the mouse.
    EXPECT_EQ(source.DoDragDrop(DROPEFFECT_COPY), static_cast<DWORD>(DROPEFFECT_NONE))
        << "no application, no OLE";
  }
  RecordingApp app;
  EXPECT_TRUE(app.InitOle());
  // A repeated call must succeed as well, since both a drag and a drop target's registration call
  // InitOle each time.
  EXPECT_TRUE(app.InitOle());
  // OLE is ready for this thread: a second initialisation only counts.
  EXPECT_EQ(OleInitialize(nullptr), S_FALSE);
  // Balances the successful call just above; S_FALSE counts as an initialisation too.
  OleUninitialize();
}

}  // namespace
