// Mandelbrot set by escape time; the palette repeats every norm iterations.
// outputColor comes from output_prelude.glsl.
uniform vec2 off = vec2(0.0, 0.0);
uniform int iter = 70;
uniform float norm = 60.0;
uniform float zoom = 1.0;

void main()
{
    vec2 st = gl_TexCoord[0].st;
    vec2 c = vec2(-0.5 + (st.s - 0.5) * 3.0 / zoom - off.x, (st.t - 0.5) * 3.0 / zoom - off.y);
    vec2 z = c;
    int i = 0;
    for (; i < iter; ++i) {
        float x = z.x * z.x - z.y * z.y + c.x;
        float y = 2.0 * z.x * z.y + c.y;
        if (x * x + y * y > 4.0)
            break;
        z = vec2(x, y);
    }
    float f = i == iter ? 0.0 : mod(float(i) / norm, 1.0);
    gl_FragColor = outputColor(f);
}
