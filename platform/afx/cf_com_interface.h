// CfComInterface<I>: the IUnknown part of a COM object of the library that has the one
// interface I: QueryInterface answers itself for IUnknown and I, and the reference count keeps
// the COM rules without deleting anything, for an object whose life its C++ owner decides
// (an object made for its callers alone overrides Release to delete itself at zero).
#pragma once

#include "platform/afx/cf_api.h"

template <typename I>
class CfComInterface : public I {
 public:
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    bool bKnown = IsEqualIID(riid, __uuidof(IUnknown)) || IsEqualIID(riid, __uuidof(I));
    *ppv = bKnown ? static_cast<I*>(this) : nullptr;
    if (!bKnown) return E_NOINTERFACE;
    this->AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(++m_nRefs); }
  STDMETHODIMP_(ULONG) Release() override { return static_cast<ULONG>(--m_nRefs); }

 protected:
  LONG m_nRefs = 0;
};
