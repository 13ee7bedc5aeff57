// CObject, CRuntimeClass: the root of the class library with run-time class names.
#pragma once

class CObject;

// One static record per class that declares itself dynamic: its name, its base and,
// for classes made by name, a creation function.
struct CRuntimeClass {
    const char* m_lpszClassName;
    // The record that RUNTIME_CLASS gives for the base class named in IMPLEMENT_DYNAMIC or
    // IMPLEMENT_DYNCREATE.
    const CRuntimeClass* m_pBaseClass;
    // Set only by IMPLEMENT_DYNCREATE; under IMPLEMENT_DYNAMIC it is null, and CreateObject then
    // answers nullptr.
    CObject* (*m_pfnCreateObject)();

    // The object comes from new in the class's static CreateObject, so the caller owns it and must
    // delete it.
    CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
    bool IsDerivedFrom(const CRuntimeClass* base) const;
};

class CObject {
public:
    // Virtual, so that an object made through CreateObject can be deleted through a CObject
    // pointer.
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    bool IsKindOf(const CRuntimeClass* cls) const;

    static const CRuntimeClass classCObject;

protected:
    // Protected, so a CObject exists only as the base of a derived class, and only derived classes
    // copy it.
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

// RUNTIME_CLASS(CListCtrl) is &CListCtrl::classCListCtrl, the record that DECLARE_DYNAMIC declares
// and IMPLEMENT_DYNAMIC defines; it does not compile for a class without them.
#define RUNTIME_CLASS(theClass) (&theClass::class##theClass)

// Leaves a public: section open, so members written after the macro are public. The override needs
// a CObject base.
#define DECLARE_DYNAMIC(theClass)                                                                            \
public:                                                                                                      \
    static const CRuntimeClass class##theClass;                                                              \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(theClass)                                                                          \
    DECLARE_DYNAMIC(theClass)                                                                                \
    static CObject* CreateObject();

// #theClass stores the class's spelling as its name. GetRuntimeClass answers this record, so an
// object reports the most derived class that uses these macros.
#define IMPLEMENT_RUNTIMECLASS_(theClass, baseClass, create)                                                 \
    const CRuntimeClass theClass::class##theClass = {#theClass, RUNTIME_CLASS(baseClass), create};           \
    const CRuntimeClass* theClass::GetRuntimeClass() const                                                   \
    {                                                                                                        \
        return RUNTIME_CLASS(theClass);                                                                      \
    }

#define IMPLEMENT_DYNAMIC(theClass, baseClass) IMPLEMENT_RUNTIMECLASS_(theClass, baseClass, nullptr)

// new theClass needs a default constructor that CreateObject can reach.
#define IMPLEMENT_DYNCREATE(theClass, baseClass)                                                             \
    CObject* theClass::CreateObject()                                                                        \
    {                                                                                                        \
        return new theClass;                                                                                 \
    }                                                                                                        \
    IMPLEMENT_RUNTIMECLASS_(theClass, baseClass, &theClass::CreateObject)
