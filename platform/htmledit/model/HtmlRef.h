// Ref<T>: an owning reference to a node or document of the model.
#pragma once
#include <utility>

namespace htmledit {

// Intrusive reference: T provides AddRefImpl()/ReleaseImpl(). A held node stays valid
// after it is removed from its tree; it is freed with the last reference.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* p) : m_p(p)
    {
        if (m_p)
            m_p->AddRefImpl();
    }
    Ref(const Ref& o) : Ref(o.m_p) {}
    Ref(Ref&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    template <class U>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get()))
    {
    }
    ~Ref() { reset(); }
    Ref& operator=(Ref o) noexcept
    {
        std::swap(m_p, o.m_p);
        return *this;
    }
    void reset()
    {
        if (T* p = std::exchange(m_p, nullptr))
            p->ReleaseImpl();
    }
    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.m_p == b.m_p; }

private:
    T* m_p = nullptr;
};

}  // namespace htmledit
