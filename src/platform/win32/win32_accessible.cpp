#include "platform/win32/win32_accessible.h"

#include <oleacc.h>

namespace platform::win32 {

namespace {

// IAccessible's interface id, spelt out: the one mingw's import library declares is read as
// garbage through its import stub.
constexpr IID kIAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// oleacc.dll's and oleaut32.dll's calls, found the first time assistive technology asks: the
// program links neither.
struct Oleacc {
  decltype(&::CreateStdAccessibleObject) create = nullptr;
  decltype(&::LresultFromObject) lresult = nullptr;
  decltype(&::SysAllocString) alloc_string = nullptr;
  static const Oleacc& Get() {
    static const Oleacc loaded = [] {
      Oleacc o;
      HMODULE acc = LoadLibraryW(L"oleacc.dll");
      HMODULE aut = LoadLibraryW(L"oleaut32.dll");
      if (!acc || !aut) return o;
      o.create = reinterpret_cast<decltype(o.create)>(reinterpret_cast<void*>(GetProcAddress(acc, "CreateStdAccessibleObject")));
      o.lresult = reinterpret_cast<decltype(o.lresult)>(reinterpret_cast<void*>(GetProcAddress(acc, "LresultFromObject")));
      o.alloc_string = reinterpret_cast<decltype(o.alloc_string)>(reinterpret_cast<void*>(GetProcAddress(aut, "SysAllocString")));
      return o;
    }();
    return loaded;
  }
  bool Ok() const { return create && lresult && alloc_string; }
};

bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// The standard object, with what makes it a push button put in front.
class PushButtonAccessible final : public IAccessible {
 public:
  PushButtonAccessible(IAccessible* standard, HWND hwnd, UINT press) : standard_(standard), hwnd_(hwnd), press_(press) {}
  PushButtonAccessible(const PushButtonAccessible&) = delete;
  PushButtonAccessible& operator=(const PushButtonAccessible&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, kIAccessible)) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&refs_);
    if (left == 0) {
      standard_->Release();
      delete this;
    }
    return static_cast<ULONG>(left);
  }

  // IDispatch: readers use IAccessible's own methods.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override {
    if (n) *n = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  // What makes it a push button.
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!IsSelf(child)) return standard_->get_accRole(child, role);
    if (!role) return E_POINTER;
    role->vt = VT_I4;
    role->lVal = ROLE_SYSTEM_PUSHBUTTON;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (!IsSelf(child)) return standard_->get_accDefaultAction(child, action);
    if (!action) return E_POINTER;
    *action = Oleacc::Get().alloc_string(L"Dr\u00fccken");
    return *action ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    if (!IsSelf(child)) return standard_->accDoDefaultAction(child);
    // Posted, as a button's own action is: the click runs from the window's messages, after
    // the reader's call has returned.
    return PostMessageW(hwnd_, press_, 0, 0) ? S_OK : E_FAIL;
  }

  // The rest is the standard object's: the name (the window text), the state, the place, the
  // parent and the navigation.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** p) override { return standard_->get_accParent(p); }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* n) override { return standard_->get_accChildCount(n); }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT c, IDispatch** p) override { return standard_->get_accChild(c, p); }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT c, BSTR* s) override { return standard_->get_accName(c, s); }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT c, BSTR* s) override { return standard_->get_accValue(c, s); }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT c, BSTR* s) override { return standard_->get_accDescription(c, s); }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT c, VARIANT* v) override { return standard_->get_accState(c, v); }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT c, BSTR* s) override { return standard_->get_accHelp(c, s); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* f, VARIANT c, long* t) override {
    return standard_->get_accHelpTopic(f, c, t);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT c, BSTR* s) override {
    return standard_->get_accKeyboardShortcut(c, s);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* v) override { return standard_->get_accFocus(v); }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* v) override { return standard_->get_accSelection(v); }
  HRESULT STDMETHODCALLTYPE accSelect(long f, VARIANT c) override { return standard_->accSelect(f, c); }
  HRESULT STDMETHODCALLTYPE accLocation(long* x, long* y, long* w, long* h, VARIANT c) override {
    return standard_->accLocation(x, y, w, h, c);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long d, VARIANT s, VARIANT* e) override { return standard_->accNavigate(d, s, e); }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* v) override { return standard_->accHitTest(x, y, v); }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT c, BSTR s) override { return standard_->put_accName(c, s); }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT c, BSTR s) override { return standard_->put_accValue(c, s); }

 private:
  ~PushButtonAccessible() = default;

  LONG refs_ = 1;
  IAccessible* standard_;
  HWND hwnd_;
  UINT press_;
};

}  // namespace

LRESULT PushButtonObject(HWND hwnd, WPARAM wp, LPARAM lp, UINT press) {
  if (static_cast<DWORD>(lp) != static_cast<DWORD>(OBJID_CLIENT)) return 0;
  const Oleacc& oleacc = Oleacc::Get();
  if (!oleacc.Ok()) return 0;
  IAccessible* standard = nullptr;
  if (FAILED(oleacc.create(hwnd, OBJID_CLIENT, kIAccessible, reinterpret_cast<void**>(&standard))) || !standard) {
    return 0;
  }
  // A new object for each question: the answer holds its own reference, and the window keeps
  // none that could outlive it.
  auto* object = new PushButtonAccessible(standard, hwnd, press);
  const LRESULT answer = oleacc.lresult(kIAccessible, wp, object);
  object->Release();
  return answer;
}

}  // namespace platform::win32
