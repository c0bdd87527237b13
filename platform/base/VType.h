#pragma once

// Type records of the typed object classes, entered by static registration objects.
//
// Usage (class body, then the .cpp of the class; use the macros inside the class's namespace):
//
//     class Foo : public VTypedObject {
//         V_DECLARE_DYNCREATE(Foo)           // creatable by name; leaves the access at public
//     };
//     class Shape : public VTypedObject {
//         V_DECLARE_DYNAMIC(Shape)           // abstract: a record without a creation function
//     public:
//         virtual float Area() const = 0;
//     };
//
//     // Foo.cpp / Shape.cpp
//     V_IMPLEMENT_DYNCREATE(Foo, VTypedObject, &g_myModule)
//     V_IMPLEMENT_DYNAMIC(Shape, VTypedObject, &g_myModule)
//
// where the module is declared once, e.g. `VModule g_myModule("My Module", "Author", "What it holds");`.
// The record is built on first use of Foo::GetClassTypeId() and entered into the type manager by a
// static registration object, so registrations from any translation unit work in any order.

class VModule;
class VTypedObject;

class VType {
public:
    using CreateFunction = VTypedObject* (*)();

    VType(const char* className, CreateFunction create, VType* baseClass, VModule* module)
        : m_className(className), m_create(create), m_baseClass(baseClass), m_module(module) {}
    VType(const VType&) = delete;
    VType& operator=(const VType&) = delete;

    const char* GetClassName() const { return m_className; }
    VType* GetBaseClass() const { return m_baseClass; }
    VModule* GetModule() const { return m_module; }
    CreateFunction GetCreateFunction() const { return m_create; }

    // True for a record that cannot create instances (an abstract class).
    bool IsBad() const { return m_create == nullptr; }
    // A new instance owned by the caller; none for an abstract class.
    VTypedObject* CreateInstance() const;
    // True when this record is `base` or has it among its base records at any depth.
    bool IsDerivedFrom(const VType* base) const;

private:
    const char* m_className;
    CreateFunction m_create;
    VType* m_baseClass;
    VModule* m_module;
};

// Enters a type record into the type manager for the lifetime of the object (a static one, normally).
class VTypeRegistration {
public:
    explicit VTypeRegistration(VType* type);
    ~VTypeRegistration();
    VTypeRegistration(const VTypeRegistration&) = delete;
    VTypeRegistration& operator=(const VTypeRegistration&) = delete;

private:
    VType* m_type;
};

#define V_DECLARE_DYNAMIC(ClassName)                                                                                   \
public:                                                                                                                \
    static VType* GetClassTypeId();                                                                                    \
    VType* GetTypeId() const override;

#define V_DECLARE_DYNCREATE(ClassName)                                                                                 \
    V_DECLARE_DYNAMIC(ClassName)                                                                                       \
    static VTypedObject* CreateObject();

#define V_REGISTER_CLASS(ClassName)                                                                                    \
    static VTypeRegistration s_vTypeRegistration_##ClassName(ClassName::GetClassTypeId());

#define V_IMPLEMENT_TYPE_RECORD(ClassName, BaseClass, pModule, pfnCreate)                                              \
    VType* ClassName::GetClassTypeId() {                                                                               \
        static VType s_type(#ClassName, pfnCreate, BaseClass::GetClassTypeId(), pModule);                              \
        return &s_type;                                                                                                \
    }                                                                                                                  \
    VType* ClassName::GetTypeId() const { return ClassName::GetClassTypeId(); }

#define V_IMPLEMENT_DYNAMIC(ClassName, BaseClass, pModule)                                                             \
    V_IMPLEMENT_TYPE_RECORD(ClassName, BaseClass, pModule, nullptr)                                                    \
    V_REGISTER_CLASS(ClassName)

#define V_IMPLEMENT_DYNCREATE(ClassName, BaseClass, pModule)                                                           \
    VTypedObject* ClassName::CreateObject() { return new ClassName(); }                                                \
    V_IMPLEMENT_TYPE_RECORD(ClassName, BaseClass, pModule, &ClassName::CreateObject)                                   \
    V_REGISTER_CLASS(ClassName)
