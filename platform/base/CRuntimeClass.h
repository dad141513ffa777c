// Run-time classes: a factory per class, handed to document templates.
#pragma once

// Lets code create an object of a class it knows only through a pointer: the macros give a class a
// static factory and a CRuntimeClass that holds it.
class CCmdTarget;

struct CRuntimeClass {
  CCmdTarget* (*m_pfnCreateObject)();
  CCmdTarget* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
};

#define DECLARE_DYNCREATE(class_name)           \
 public:                                        \
  static const CRuntimeClass class##class_name; \
  static CCmdTarget* CreateObject();

// The class needs a default constructor and CCmdTarget as an accessible base.
#define IMPLEMENT_DYNCREATE(class_name, base_class_name)            \
  CCmdTarget* class_name::CreateObject() { return new class_name; } \
  const CRuntimeClass class_name::class##class_name = {&class_name::CreateObject};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)
